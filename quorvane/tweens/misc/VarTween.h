#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/tweens/QvTween.h"
#include "runtime/Dynamic.h"

namespace quorvane::tweens::misc {

/// Moves numeric fields of an object, named by field or dotted path ("scale.x"), from the values
/// they hold when the first run begins to their targets. Paths are resolved once, at set-up; the
/// start values are read once, at the first update past the delay, and reused by later runs.
class VarTween : public QvTween {
public:
    /// One tweened field: the object holding it, its name, its start value (NaN until read) and
    /// the target, which becomes target minus start once the start value is read.
    struct Entry {
        /// The object that holds the field: the tweened object, or the one its path leads to.
        runtime::Dynamic object;
        /// The field's name, the last part of its path.
        std::string field;
        /// The value the field held when the first run began; NaN until read.
        double startValue;
        /// The target (a null target counts as 0), then target minus startValue once that is read.
        double range;
    };

    /// A tween of the options' kind, ease, callbacks and delays, answering to the manager (none: the
    /// global one); the manager's factories make one.
    explicit VarTween(QvTweenOptionSet* options = nullptr,
                      const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}

    /// `values` is a record of target numbers in key order (an anonymous object).
    VarTween& tween(const runtime::Dynamic& object, const runtime::Dynamic& values, double duration);
    /// Resolves every path of the values into an entry; throws when the values are no record, a path
    /// reaches no object, or a target is not a number.
    void initializeVars();
    /// Reads every start value first and stores them only when all were read, so no entry is left
    /// half set after a failed read.
    void setStartValues();
    void update(double elapsed) override;
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;
    /// The base destroy, and drops the object, the values and the entries.
    void destroy() override;

    runtime::Dynamic _object;
    runtime::Dynamic _properties;
    /// Null until set up, and again after destroy.
    std::shared_ptr<std::vector<Entry>> _propertyInfos;

private:
    bool startValuesPending() const;
    void writeFields();
};

}  // namespace quorvane::tweens::misc
