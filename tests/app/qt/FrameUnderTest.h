// The base of the offscreen tests that drive the whole frame: the settings
// in a temporary folder ($XDG_CONFIG_HOME/tarqul/TARQUL.INI below dir),
// scripted message boxes, and the frame shown and active, so that the keys
// of its shortcuts arrive. A fixture that needs more of the environment sets
// it in its own SetUp before calling this one's.
#pragma once

#include "app/qt/FrameWindow.h"
#include "fakes/ScopedEnvironment.h"
#include "fakes/ScriptedMessages.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace tarquel {

// The bytes of a file, and a file made of bytes.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class FrameUnderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::ScopedEnvironment environment;
    ScriptedMessages messages;
    ScopedMessages scope{messages};
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<FrameWindow> frame;

    void SetUp() override {
        environment.Set("XDG_CONFIG_HOME", dir.path().toStdString() + "/config");
        StartFrame();
    }
    void TearDown() override { frame.reset(); }
    // A new frame on the settings file as it is now.
    void StartFrame() {
        store = std::make_unique<SettingsStore>();
        store->Read();
        frame = std::make_unique<FrameWindow>(*store);
        frame->show();
        // Shortcuts reach the active window only.
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    std::string Path(const char* name) const { return dir.path().toStdString() + "/" + name; }
};

} // namespace tarquel
