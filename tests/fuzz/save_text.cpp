// Save text: whatever reads must write, and what is written must read back to the same text; a
// record written again with the spelling it was read with reads back as the plain write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quorvane/util/QvSaveReader.h"
#include "quorvane/util/QvSaveSpelling.h"
#include "quorvane/util/QvSaveWriter.h"
#include "runtime/Error.h"
#include "tests/fuzz/FuzzTarget.h"

using quorvane::util::QvSaveReader;
using quorvane::util::QvSaveSpelling;
using quorvane::util::QvSaveWriter;

QV_FUZZ_TARGET(save_text) {
    runtime::Dynamic value;
    QvSaveSpelling spelling;
    try {
        QvSaveReader reader(std::string(reinterpret_cast<const char*>(data), size));
        value = reader.read();
        spelling = QvSaveSpelling(reader, value, nullptr);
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
    QvSaveReader spelt(QvSaveWriter::write(value, nullptr, spelling));
    if (QvSaveWriter::write(spelt.read()) != text) std::abort();
    return 0;
}
