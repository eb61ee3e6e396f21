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
        runtime::Dynamic object;
        std::string field;
        double startValue;
        double range;
    };

    explicit VarTween(QvTweenOptionSet* options = nullptr,
                      const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}

    /// `values` is a record of target numbers in key order (an anonymous object).
    VarTween& tween(const runtime::Dynamic& object, const runtime::Dynamic& values, double duration);
    void initializeVars();
    /// Reads every start value first and stores them only when all were read, so no entry is left
    /// half set after a failed read.
    void setStartValues();
    void update(double elapsed) override;
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;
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
