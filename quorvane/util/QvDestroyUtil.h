#pragma once

#include <memory>
#include <vector>

#include "kit/display/DisplayObjectContainer.h"
#include "quorvane/util/IQvDestroyable.h"
#include "quorvane/util/IQvPooled.h"

namespace kit::display {
class BitmapData;
}  // namespace kit::display

namespace quorvane::util {

/// Null-safe release helpers. Each returns null (or the bitmap kept), so an owner releases a
/// field and clears it in one statement: `_frame = QvDestroyUtil::destroy(_frame);`.
class QvDestroyUtil {
public:
    QvDestroyUtil() = delete;

    /// Destroys the object when there is one; always null. The caller's own reference is untouched.
    template <class T>
    static std::shared_ptr<T> destroy(const std::shared_ptr<T>& object) {
        if (object) static_cast<IQvDestroyable&>(*object).destroy();
        return nullptr;
    }

    /// Destroys the object when there is one; always null. It is not deleted.
    template <class T>
    static T* destroy(T* object) {
        if (object) static_cast<IQvDestroyable*>(object)->destroy();
        return nullptr;
    }

    /// Destroys every non-null element in order (re-reading the length each step), then empties
    /// the same list. An error from an element leaves the rest untouched and the list as it is.
    template <class P>
    static std::vector<P>* destroyArray(std::vector<P>* list) {
        if (!list) return nullptr;
        for (std::size_t i = 0; i < list->size(); ++i) {
            P element = (*list)[i];
            if (element) static_cast<IQvDestroyable&>(*element).destroy();
        }
        list->clear();
        return nullptr;
    }
    /// destroyArray of a list that cannot be null.
    template <class P>
    static std::vector<P>* destroyArray(std::vector<P>& list) {
        return destroyArray(&list);
    }

    /// Gives the object back to its pool when there is one; always null.
    static IQvPooled* put(IQvPooled* object) {
        if (object) object->put();
        return nullptr;
    }

    /// Gives the object back only when it is weak (putWeak); always null.
    static IQvPooled* putWeak(IQvPooled* object) {
        if (object) object->putWeak();
        return nullptr;
    }

    /// Gives every non-null element back to its pool, then empties the list; always null.
    template <class P>
    static std::vector<P>* putArray(std::vector<P>* list) {
        if (!list) return nullptr;
        for (std::size_t i = 0; i < list->size(); ++i) {
            P element = (*list)[i];
            if (element) static_cast<IQvPooled*>(element)->put();
        }
        list->clear();
        return nullptr;
    }
    /// putArray of a list that cannot be null.
    template <class P>
    static std::vector<P>* putArray(std::vector<P>& list) {
        return putArray(&list);
    }

    /// Frees the bitmap's pixels when there is one; always null.
    static std::shared_ptr<kit::display::BitmapData> dispose(
        const std::shared_ptr<kit::display::BitmapData>& bitmap);

    /// Keeps a bitmap of exactly the given size; disposes any other and answers null.
    static std::shared_ptr<kit::display::BitmapData> disposeIfNotEqual(
        const std::shared_ptr<kit::display::BitmapData>& bitmap, double width, double height);

    /// Takes the child out of the container when the container holds it. The container's
    /// contains also answers true for the container itself and for objects further down, which
    /// its removeChild would refuse with an error: such an object is taken out of the container
    /// that holds it directly, and the container itself stays where it is.
    template <class C>
    static std::shared_ptr<C> removeChild(const std::shared_ptr<kit::display::DisplayObjectContainer>& parent,
                                          const std::shared_ptr<C>& child) {
        if (!parent || !child || !parent->contains(child.get())) return nullptr;
        const kit::display::DisplayObject* self = parent.get();
        if (auto* holder = child->get_parent(); holder && child.get() != self)
            holder->removeChild(child.get());
        return nullptr;
    }
};

}  // namespace quorvane::util
