// Window settings from "--window-KEY=VALUE" texts: every value is taken within range or refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/WindowAttributes.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(window_args) {
    using platform::ui::WindowAttributes;
    // One byte is needed to pick the key; the rest, possibly empty, is the value.
    if (size < 1) return 0;
    const auto& keys = WindowAttributes::keys();
    WindowAttributes a;
    (void)a.setFromText(keys[data[0] % keys.size()], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    // Written as a negated range so that a NaN frame rate, which fails both comparisons, aborts
    // too.
    if (!(a.frameRate >= WindowAttributes::MIN_FRAME_RATE && a.frameRate <= WindowAttributes::MAX_FRAME_RATE))
        std::abort();
    // Checked even when the text was refused.
    if (a.width < 1 || a.width > WindowAttributes::MAX_SIZE || a.height < 1 || a.height > WindowAttributes::MAX_SIZE)
        std::abort();
    return 0;
}
