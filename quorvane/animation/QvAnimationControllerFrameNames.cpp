// The controller's animations built from frame names, numbered names and name prefixes.
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "runtime/Std.h"
#include "runtime/Utf8.h"

namespace quorvane::animation {

namespace {
// An absent name is printed as "null" between the quotes, so a warning can always be built without
// testing the name first.
std::string quotedName(const std::optional<std::string>& name) {
    return "\"" + (name ? *name : "null") + "\"";
}
// An absent text counts as empty here. The result is a reference, either to the static string or
// into the caller's optional, so it must not outlive that optional.
const std::string& orEmpty(const std::optional<std::string>& text) {
    static const std::string empty;
    return text ? *text : empty;
}
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}
// The size test has to come first: sizes are unsigned, so a postfix longer than the text would
// make the start offset wrap round. An empty postfix matches every text.
bool endsWith(const std::string& text, const std::string& postfix) {
    return text.size() >= postfix.size() &&
           text.compare(text.size() - postfix.size(), postfix.size(), postfix) == 0;
}
}  // namespace

// Indices are checked one by one, so a refused one does not stop the rest. With 4 frames, {2, 5,
// 3} appends 2 and 3, and a single warning names 3 as the highest index.
void QvAnimationController::append(const std::string& name, const std::vector<int>& frames) {
    auto anim = getByName(name);
    if (!anim) {
        warn("No animation called " + quotedName(name));
        return;
    }
    // The list is extended in place, so anything else holding the same list sees the new entries
    // too.
    if (!anim->frames) anim->frames = std::make_shared<std::vector<int>>();
    int numFrames = get_numFrames();
    bool refused = false;
    for (int number : frames) {
        if (number < numFrames)
            anim->frames->push_back(number);
        else
            refused = true;
    }
    if (refused)
        warn("Could not append frames above " + runtime::Std::intText(numFrames - 1) +
             " to animation: " + quotedName(name));
}

// The frames go into a fresh list, and add is reached only when something was found. If no name
// matches, an animation already stored under this name therefore stays as it was, and no warning
// is given. The sprite check must precede fill, because some of the helpers passed in dereference
// the sprite's frames unchecked.
template <class Fill>
void QvAnimationController::addFilled(const std::string& name, Fill&& fill, double frameRate, bool looped,
                                      bool flipX, bool flipY) {
    if (!_sprite || !_sprite->frames) return;
    auto list = std::make_shared<std::vector<int>>();
    fill(*list);
    if (list->empty()) return;
    add(name, list, frameRate, looped, flipX, flipY);
}

// Unlike addFilled, this lets fill write straight into the animation's own list, so new indices
// land behind the existing ones and finding nothing adds nothing. An unknown animation warns even
// when the sprite has no frames, because that test comes first.
template <class Fill>
void QvAnimationController::appendFilled(const std::string& name, Fill&& fill) {
    auto anim = getByName(name);
    if (!anim) {
        warn("No animation called " + quotedName(name));
        return;
    }
    if (!_sprite || !_sprite->frames) return;
    if (!anim->frames) anim->frames = std::make_shared<std::vector<int>>();
    fill(*anim->frames);
}

void QvAnimationController::addByNames(const std::string& name, const std::vector<Name>& frameNames,
                                       double frameRate, bool looped, bool flipX, bool flipY) {
    addFilled(
        name, [&](std::vector<int>& target) { byNamesHelper(target, frameNames); }, frameRate, looped, flipX,
        flipY);
}

void QvAnimationController::appendByNames(const std::string& name, const std::vector<Name>& frameNames) {
    appendFilled(name, [&](std::vector<int>& target) { byNamesHelper(target, frameNames); });
}

void QvAnimationController::addByStringIndices(const std::string& name, const Name& prefix,
                                               const std::vector<Name>& indices, const Name& postfix,
                                               double frameRate, bool looped, bool flipX, bool flipY) {
    addFilled(
        name, [&](std::vector<int>& target) { byStringIndicesHelper(target, prefix, indices, postfix); },
        frameRate, looped, flipX, flipY);
}

void QvAnimationController::appendByStringIndices(const std::string& name, const Name& prefix,
                                                  const std::vector<Name>& indices, const Name& postfix) {
    appendFilled(name,
                 [&](std::vector<int>& target) { byStringIndicesHelper(target, prefix, indices, postfix); });
}

void QvAnimationController::addByIndices(const std::string& name, const Name& prefix,
                                         const std::vector<int>& indices, const Name& postfix,
                                         double frameRate, bool looped, bool flipX, bool flipY) {
    addFilled(
        name, [&](std::vector<int>& target) { byIndicesHelper(target, prefix, indices, postfix); }, frameRate,
        looped, flipX, flipY);
}

void QvAnimationController::appendByIndices(const std::string& name, const Name& prefix,
                                            const std::vector<int>& indices, const Name& postfix) {
    appendFilled(name, [&](std::vector<int>& target) { byIndicesHelper(target, prefix, indices, postfix); });
}

// Compares by number, not by text: for prefix "walk_", postfix ".png" and index 7, the name
// "walk_007.png" leaves "007", which parses to 7 and matches. The frames are scanned in order and
// the first match wins, so "walk_7.png" further on would not be reached. An absent prefix or
// postfix counts as empty.
int QvAnimationController::findSpriteFrame(const Name& prefix, int index, const Name& postfix) const {
    if (!_sprite || !_sprite->frames) return -1;
    const std::string& pre = orEmpty(prefix);
    const std::string& post = orEmpty(postfix);
    const auto& list = _sprite->frames->frames;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& frame = list[i];
        if (!frame || !frame->name) continue;
        const std::string& name = *frame->name;
        if (!startsWith(name, pre) || !endsWith(name, post)) continue;
        // A prefix and postfix that overlap in the name leave no middle, so no number.
        if (pre.size() + post.size() > name.size()) continue;
        // The length is an unsigned subtraction, which the overlap test above keeps from wrapping.
        // The name "abc" with prefix "ab" and postfix "bc" passes both text tests, yet 2 + 2
        // exceeds 3.
        auto number = runtime::Std::parseInt(
            std::string_view(name).substr(pre.size(), name.size() - pre.size() - post.size()));
        if (number && *number == index) return static_cast<int>(i);
    }
    return -1;
}

// Finding nothing is reported here, unlike in addByNames, and returns before add, so an existing
// animation of this name is left alone.
void QvAnimationController::addByPrefix(const std::string& name, const Name& prefix, double frameRate,
                                        bool looped, bool flipX, bool flipY) {
    if (!_sprite || !_sprite->frames) return;
    FrameArray found;
    findByPrefix(found, prefix);
    if (found.empty()) {
        warn("Could not create animation: " + quotedName(name) + ", no frames were found with the prefix " +
             quotedName(prefix) + " ");
        return;
    }
    auto list = std::make_shared<std::vector<int>>();
    byPrefixHelper(*list, found, prefix);
    add(name, list, frameRate, looped, flipX, flipY);
}

void QvAnimationController::appendByPrefix(const std::string& name, const Name& prefix) {
    auto anim = getByName(name);
    if (!anim) {
        warn("No animation called " + quotedName(name));
        return;
    }
    if (!_sprite || !_sprite->frames) return;
    FrameArray found;
    findByPrefix(found, prefix);
    if (found.empty()) {
        warn("Could not append to animation: " + quotedName(name) +
             ", no frames were found with the prefix: " + quotedName(prefix));
        return;
    }
    if (!anim->frames) anim->frames = std::make_shared<std::vector<int>>();
    // Only the newly found frames are sorted; indices already in the animation keep their places
    // in front of them.
    byPrefixHelper(*anim->frames, found, prefix);
}

// The caller must have made sure that the sprite has frames. The order given is kept and a
// repeated name is added again, while absent and unknown names are skipped, so the result may be
// shorter than the request.
void QvAnimationController::byNamesHelper(std::vector<int>& target,
                                          const std::vector<Name>& frameNames) const {
    for (const auto& frameName : frameNames) {
        if (!frameName) continue;
        if (auto frame = _sprite->frames->getByName(*frameName)) target.push_back(getFrameIndex(frame.get()));
    }
}

void QvAnimationController::byStringIndicesHelper(std::vector<int>& target, const Name& prefix,
                                                  const std::vector<Name>& indices,
                                                  const Name& postfix) const {
    for (const auto& index : indices) {
        // The whole name must match, so "03" and "3" ask for different frames. An absent part
        // becomes the text "null" rather than nothing: prefix "run", index "03" and no postfix
        // look up "run03null". Pass an empty string to leave a part out.
        std::string frameName =
            (prefix ? *prefix : "null") + (index ? *index : "null") + (postfix ? *postfix : "null");
        if (auto frame = _sprite->frames->getByName(frameName)) target.push_back(getFrameIndex(frame.get()));
    }
}

// Each index costs a scan of the sprite's frames. findSpriteFrame checks the sprite itself, so
// without frames nothing is added.
void QvAnimationController::byIndicesHelper(std::vector<int>& target, const Name& prefix,
                                            const std::vector<int>& indices, const Name& postfix) const {
    for (int index : indices) {
        int found = findSpriteFrame(prefix, index, postfix);
        if (found != -1) target.push_back(found);
    }
}

// Reorders the caller's frames as well as filling target. The postfix is read from the first frame
// alone and its length is used for the whole sort, so the names are expected to share one ending.
void QvAnimationController::byPrefixHelper(std::vector<int>& target, FrameArray& frames,
                                           const Name& prefix) const {
    if (frames.empty()) return;
    const std::string& pre = orEmpty(prefix);
    const std::string first = frames[0] && frames[0]->name ? *frames[0]->name : std::string();
    // Searching starts behind the prefix so that a dot inside it is not taken for the ending. For
    // prefix "v1.run" and name "v1.run2.png" the search starts at 6, finds the dot at 7 and yields
    // ".png".
    std::size_t dot = pre.size() <= first.size() ? first.find('.', pre.size()) : std::string::npos;
    std::string postfix = dot == std::string::npos ? std::string() : first.substr(dot);
    // The sort gets lengths as utf8::length counts them, not the byte sizes used for the search
    // above.
    graphics::frames::QvFrame::sortHelper(frames, static_cast<int>(runtime::utf8::length(pre)),
                                          static_cast<int>(runtime::utf8::length(postfix)), true);
    for (const auto& frame : frames) target.push_back(getFrameIndex(frame.get()));
}

// Needs a sprite with frames. An absent or empty prefix selects every named frame, and the final
// filter also covers entries target held beforehand.
void QvAnimationController::findByPrefix(FrameArray& target, const Name& prefix) const {
    const std::string& pre = orEmpty(prefix);
    for (const auto& frame : _sprite->frames->frames)
        if (frame && frame->name && startsWith(*frame->name, pre)) target.push_back(frame);
    removeInvalidFrames(target);
}

// Takes frames whose parent is destroyed out of the given list and returns those removed, not
// those kept. Null frames and frames without a parent stay in the list.
QvAnimationController::FrameArray QvAnimationController::removeInvalidFrames(FrameArray& frames) const {
    FrameArray removed;
    // Walking backwards means an erase shifts only entries already visited. Inserting at the front
    // restores the order: if the first and third of {A, B, C} go, the result is {A, C}.
    for (std::size_t i = frames.size(); i-- > 0;) {
        const auto& frame = frames[i];
        if (frame && frame->parent && frame->parent->get_isDestroyed()) {
            // Copied before the erase, since frame refers to the very slot being erased.
            removed.insert(removed.begin(), frame);
            frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return removed;
}

}  // namespace quorvane::animation
