/*
 * Moves numeric fields of an object, named by plain or dotted paths, to target values. Starting a
 * tween resolves each path to the object holding its last part and records an entry whose start
 * value is NaN. The real start values are read once the delay is over, so changes made to the
 * fields while waiting are respected. Later updates write start plus range times scale into each
 * field, and destroy drops the entries and references.
 */
#include "quorvane/tweens/misc/VarTween.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "runtime/Error.h"

namespace quorvane::tweens::misc {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }
}  // namespace

VarTween& VarTween::tween(const runtime::Dynamic& object, const runtime::Dynamic& values, double duration) {
    _object = object;
    _properties = values;
    _propertyInfos = std::make_shared<std::vector<Entry>>();
    this->duration = duration;
    start();
    initializeVars();
    return *this;
}

void VarTween::initializeVars() {
    if (!_properties.hasFields())
        throw runtime::Error("Unsupported properties container - use an object containing key/value pairs.");
    for (const std::string& key : _properties.fieldNames()) {
        std::string_view path = key;
        runtime::Dynamic target = _object;
        std::size_t begin = 0;
        // For "scale.x" the loop steps into "scale" and leaves begin at 6, so the entry holds the
        // scale object and the field "x".
        for (std::size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', begin)) {
            std::string_view part = path.substr(begin, dot - begin);
            target = target.field(part);
            if (!target.hasFields())
                throw runtime::Error("The object does not have the property " + inQuotes(part) + " in " +
                                     inQuotes(key));
            begin = dot + 1;
        }
        runtime::Dynamic value = _properties.field(key);
        if (!value.isNull() && !value.isNumber())
            throw runtime::Error("The target value of " + inQuotes(key) + " is not numeric.");
        // Until setStartValues runs, range holds the target itself; a null target counts as 0.
        _propertyInfos->push_back(Entry{std::move(target), std::string(path.substr(begin)), NaN,
                                        value.isNull() ? 0.0 : value.asFloat()});
    }
}

void VarTween::setStartValues() {
    if (!_propertyInfos) return;
    std::vector<double> starts;
    starts.reserve(_propertyInfos->size());
    // All values are read before one is stored, so a throw leaves every entry still pending.
    for (const Entry& entry : *_propertyInfos) {
        if (entry.object.field(entry.field).isNull())
            throw runtime::Error("The object does not have the property " + inQuotes(entry.field));
        double value = entry.object.field(entry.field).toNumber();
        if (std::isnan(value))
            throw runtime::Error("The property " + inQuotes(entry.field) + " is not numeric.");
        starts.push_back(value);
    }
    // A getter may have changed the list; store only what was read for the entries still there.
    for (std::size_t i = 0; i < starts.size() && i < _propertyInfos->size(); ++i) {
        Entry& entry = (*_propertyInfos)[i];
        entry.startValue = starts[i];
        // Turns the target into a distance: target 100 with start 40 leaves 60, and a scale of 0.5
        // then writes 70.
        entry.range -= starts[i];
    }
}

bool VarTween::startValuesPending() const {
    // The first entry speaks for all, since start values are stored together.
    return _propertyInfos && !_propertyInfos->empty() && std::isnan(_propertyInfos->front().startValue);
}

void VarTween::writeFields() {
    // Held, so a setter that destroys this tween does not free the list being walked.
    auto entries = _propertyInfos;
    if (!entries) return;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const Entry& entry = (*entries)[i];
        entry.object.setField(entry.field, runtime::Dynamic(entry.startValue + entry.range * scale));
    }
}

void VarTween::update(double elapsed) {
    double delay = executions > 0 ? loopDelay : startDelay;
    // Compared before this step's time is added, so the step that crosses the end of the delay
    // normally writes nothing yet.
    if (delay > _secondsSinceStart) {
        QvTween::update(elapsed);
        // A run that ends in the very update that ends its delay still reaches its targets.
        if (finished && active) {
            if (startValuesPending()) setStartValues();
            writeFields();
        }
        return;
    }
    // Done once; repeated runs reuse the same start values.
    if (startValuesPending()) setStartValues();
    QvTween::update(elapsed);
    // A tween cancelled during the base update must not write to its object again.
    if (!active) return;
    writeFields();
}

bool VarTween::isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) {
    // A tween of "scale.x" matches its root object only when no field is given; with "x" it
    // matches the scale object.
    if (!_object.isNull() && object == _object && !field) return true;
    if (!_propertyInfos) return false;
    for (const Entry& entry : *_propertyInfos) {
        if (object == entry.object && (!field || *field == entry.field)) return true;
    }
    return false;
}

void VarTween::destroy() {
    QvTween::destroy();
    _propertyInfos.reset();
    _object = runtime::Dynamic();
    _properties = runtime::Dynamic();
}

}  // namespace quorvane::tweens::misc
