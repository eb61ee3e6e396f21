/*
 * Gives named keys their cells and turns the platform's key events into the codes those cells go
 * by. The constructor adds the cells, then fills the correction table, which resolveKeyCode
 * searches with a text made from both codes of an event. For replays, record reads the cells'
 * current statuses and playback writes them back by code.
 */
#include "quorvane/input/keyboard/QvKeyboard.h"

#include "kit/events/KeyboardEvent.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "runtime/Std.h"

namespace quorvane::input::keyboard {

namespace {

std::unique_ptr<QvKeyList> makeList(QvInputStatus status, QvBaseKeyManager* manager) {
    return std::make_unique<QvKeyList>(status, manager);
}

}  // namespace

QvKeyboard::QvKeyboard() : QvKeyManager(ListFactory(&makeList)) {
    std::vector<int> codes;
    // ANY and NONE are left out, so an event corrected to NONE, as the pair 0_69 is below, has no
    // cell to press.
    for (const auto& [name, code] : QvKey::fromStringMap)
        if (code != QvKey::ANY && code != QvKey::NONE) codes.push_back(code);
    addKeys(codes);

    // One charCode can belong to two keys, and the keyCode then decides: 48_224 is ZERO, 48_64 is
    // NUMPADZERO.
    _nativeCorrection = {
        {"0_64", QvKey::INSERT},
        {"0_65", QvKey::END},
        {"0_67", QvKey::PAGEDOWN},
        {"0_69", QvKey::NONE},
        {"0_73", QvKey::PAGEUP},
        {"0_266", QvKey::DELETE},
        {"123_222", QvKey::LBRACKET},
        {"125_187", QvKey::RBRACKET},
        {"126_233", QvKey::GRAVEACCENT},
        {"0_43", QvKey::PLUS},
        {"0_80", QvKey::F1},
        {"0_81", QvKey::F2},
        {"0_82", QvKey::F3},
        {"0_83", QvKey::F4},
        {"0_84", QvKey::F5},
        {"0_85", QvKey::F6},
        {"0_86", QvKey::F7},
        {"0_87", QvKey::F8},
        {"0_88", QvKey::F9},
        {"0_89", QvKey::F10},
        {"0_90", QvKey::F11},
        {"48_224", QvKey::ZERO},
        {"49_38", QvKey::ONE},
        {"50_233", QvKey::TWO},
        {"51_34", QvKey::THREE},
        {"52_222", QvKey::FOUR},
        {"53_40", QvKey::FIVE},
        {"54_189", QvKey::SIX},
        {"55_232", QvKey::SEVEN},
        {"56_95", QvKey::EIGHT},
        {"57_231", QvKey::NINE},
        {"48_64", QvKey::NUMPADZERO},
        {"49_65", QvKey::NUMPADONE},
        {"50_66", QvKey::NUMPADTWO},
        {"51_67", QvKey::NUMPADTHREE},
        {"52_68", QvKey::NUMPADFOUR},
        {"53_69", QvKey::NUMPADFIVE},
        {"54_70", QvKey::NUMPADSIX},
        {"55_71", QvKey::NUMPADSEVEN},
        {"56_72", QvKey::NUMPADEIGHT},
        {"57_73", QvKey::NUMPADNINE},
        {"43_75", QvKey::NUMPADPLUS},
        {"45_77", QvKey::NUMPADMINUS},
        {"47_79", QvKey::SLASH},
        {"46_78", QvKey::NUMPADPERIOD},
        {"42_74", QvKey::NUMPADMULTIPLY},
    };
}

int QvKeyboard::resolveKeyCode(const kit::events::KeyboardEvent& event) const {
    // The charCode must come first, as in the table. The underscore keeps pairs apart: 1 and 23
    // give 1_23, 12 and 3 give 12_3.
    auto found = _nativeCorrection.find(runtime::Std::intText(event.charCode) + "_" +
                                        runtime::Std::intText(event.keyCode));
    return found == _nativeCorrection.end() ? event.keyCode : found->second;
}

std::optional<std::vector<system::replay::CodeValuePair>> QvKeyboard::record() const {
    std::optional<std::vector<system::replay::CodeValuePair>> records;
    for (const auto& cell : _keyListArray) {
        if (!cell || cell->current == INPUT_RELEASED || cell->current == INPUT_JUST_RELEASED) continue;
        // Made at the first held key, so the result is either no list or a list with at least one
        // record.
        if (!records) records.emplace();
        records->emplace_back(cell->ID, cell->current);
    }
    return records;
}

void QvKeyboard::playback(const std::vector<system::replay::CodeValuePair>& records) {
    const std::size_t count = records.size();
    // A cell without a record keeps its status: absence from the list does not release a key here.
    for (std::size_t i = 0; i < count; ++i)
        if (QvInput* cell = getKey(records[i].code)) cell->current = records[i].value;
}

}  // namespace quorvane::input::keyboard
