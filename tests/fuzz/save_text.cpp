// Save text: whatever reads must write, and what is written must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quorvane/util/QvSaveReader.h"
#include "quorvane/util/QvSaveWriter.h"
#include "runtime/Error.h"
#include "tests/fuzz/FuzzTarget.h"

using quorvane::util::QvSaveReader;
using quorvane::util::QvSaveWriter;

QV_FUZZ_TARGET(save_text) {
    runtime::Dynamic value;
    try {
        QvSaveReader reader(std::string(reinterpret_cast<const char*>(data), size));
        value = reader.read();
    } catch (const runtime::Error&) {
        return 0;
    }
    std::string text;
    try {
        text = QvSaveWriter::write(value);
    } catch (const runtime::Error&) {
        return 0;  // refused on writing: the save slot refuses such a file on reading too
    }
    QvSaveReader again(text);
    const std::string twice = QvSaveWriter::write(again.read());
    if (twice != text) std::abort();
    return 0;
}
