/*
 * Gives save tests a disk folder of their own and records what is logged while they run. Set-up
 * silences the log's echo, creates the folder and hooks two listeners onto the shared log styles;
 * tear-down unhooks them, drops the folder and restores the echo. In between, a test plants or
 * inspects files with the static helpers and reads the captured messages from logs.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/util/QvSharedObject.h"
#include "tests/quorvane/support/ScratchSaveFolder.h"

// A fresh storage folder and an empty store cache for every test, and the warnings and errors the
// save code logs.
class SaveFixture : public ::testing::Test {
protected:
    // One captured message; style holds "warning" or "error" according to the listener that heard
    // it.
    struct Logged {
        std::string style;
        std::string text;
        std::string className;
        std::string method;
    };
    using Pos = quorvane::system::debug::log::QvSourcePos;
    using Listener = quorvane::system::debug::log::QvLogStyle::LogListener;

    void SetUp() override {
        // What the player is told on standard error alone, not the log's copy of it.
        echo = quorvane::QvG::log->echo;
        quorvane::QvG::log->echo = false;
        root = folder.emplace("qvsave").root;
        styles()->warning->onLog->add(warning);
        styles()->error->onLog->add(error);
    }

    void TearDown() override {
        // The listeners capture this fixture while the styles belong to the log, so they must come
        // off before the fixture is destroyed.
        styles()->warning->onLog->remove(warning);
        styles()->error->onLog->remove(error);
        folder.reset();
        quorvane::QvG::log->echo = echo;
    }

    static std::shared_ptr<quorvane::system::frontEnds::QvLogStylesList> styles() {
        return quorvane::QvG::log->styles;
    }

    // The file of a slot in the default folder.
    static std::string fileOf(const std::string& name, const std::string& localPath = "") {
        return quorvane::util::QvSharedObject::getPath(localPath, name);
    }

    static void writeFile(const std::string& path, const std::string& text) {
        // Opening a file for writing does not create its folders, so they are made first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::optional<std::string> readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // No value means the file could not be opened, which keeps a missing file apart from an
        // empty one.
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The names of the entries of a folder, sorted.
    static std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        // With an error code passed in, a missing folder yields an empty list instead of an
        // exception. Directory order is unspecified, hence the sort.
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    bool echo = false;
    std::optional<tests::ScratchSaveFolder> folder;
    std::string root;
    std::vector<Logged> logs;
    Listener warning{[this](const runtime::Dynamic& d, const Pos& p) {
        logs.push_back({"warning", d.toString(), p.className, p.methodName});
    }};
    Listener error{[this](const runtime::Dynamic& d, const Pos& p) {
        logs.push_back({"error", d.toString(), p.className, p.methodName});
    }};
};
