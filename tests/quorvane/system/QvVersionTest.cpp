/*
 * Checks how a version is put into text, with optional parts after the dotted numbers marked by
 * "-", "+" and "@".
 */
#include <gtest/gtest.h>

#include "quorvane/QvG.h"
#include "quorvane/system/QvVersion.h"

namespace {

using quorvane::system::QvVersion;

TEST(QvVersion, Texts) {
    // A part given as an empty string still prints its mark, while nullopt prints nothing. The "@"
    // part is cut to seven characters and a shorter one stays whole.
    struct Case {
        QvVersion version;
        const char* text;
    } cases[] = {
        {QvVersion(1, 0, 3, "beta"), "Quorvane 1.0.3-beta"},
        {QvVersion(1, 0, 3, "rc.1", "exp", "0123456789abcdef"), "Quorvane 1.0.3-rc.1+exp@0123456"},
        {QvVersion(2, 1, 0, std::nullopt, std::nullopt, "abc"), "Quorvane 2.1.0@abc"},
        {QvVersion(2, 1, 0, ""), "Quorvane 2.1.0-"},
        {QvVersion(2, 1, 0, std::nullopt, "", ""), "Quorvane 2.1.0+@"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.version.toString(), c.text);
    EXPECT_EQ(quorvane::system::Version__quorvane().toString(), "Quorvane 6.2.0");
    EXPECT_EQ(quorvane::QvG::VERSION->toString(), "Quorvane 6.2.0");
}

}  // namespace
