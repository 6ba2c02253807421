#pragma once
// A person's journeys through the app, played end to end: the fixture that starts the app and
// the devserver and records what is on screen at each step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"
#include "tools/devserver/DemoServices.h"

namespace journeys {

/// The app as its program starts it (its types, its scenes, the hub) on a fresh data folder,
/// against the devserver's demo services as scripts/run starts them (the demo script, the game
/// protocol over TLS on the region's port, the HTTPS front, the account platform and the voucher
/// service), driven only through the screen driver: taps, typed text, drags, the back key and
/// the joystick. Each journey gets its own loopback address, so journeys run side by side.
///
/// `Record` is a step a person would look at: with VEXMAR_JOURNEYS_DIR set, its screenshot goes
/// to <dir>/<journey>/<NN>-<step>.png. A failed journey also leaves there (and in its data
/// folder, which is kept) a screenshot of where it stopped, the app's log and the devserver's
/// log, and its result line names the last step reached.
class JourneyTest : public engine::testing::EngineTest {
protected:
    JourneyTest();
    ~JourneyTest() override;
    void SetUp() override;
    void TearDown() override;
    void OnEngineStarted() override;

    /// One step: its screenshot (see above) and its name in the journey's record.
    void Record(std::string_view step);

    /// Frames (the devserver's clock moving with the app's) until `done`, at most `seconds` of
    /// game time; true when `done` held.
    template <class F>
    bool Until(F done, double seconds = 20) {
        const int frames = static_cast<int>(seconds / FrameLength()) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// `seconds` of game time, the devserver's clock along.
    void Play(double seconds);
    void Frames(int frames);

    /// Waits (at most `seconds`) until a tap would reach the object at `path` (shown, not covered,
    /// interactable), then taps it.
    bool TapWhenShown(std::string_view path, double seconds = 20);
    /// The same for the one active button labelled `label`.
    bool TapButtonWhenShown(std::string_view label, double seconds = 20);
    bool Shown(std::string_view path);
    /// The label at `path`, "" when there is none.
    std::string TextAt(std::string_view path);

    /// Quits the app as a person would or as a crash would, and starts it again on the same
    /// data folder (the hub again).
    void RestartApp(engine::testing::Restart how);
    /// The devserver stopped (every session cut) and, with `startAgain`, started again on the
    /// same address, ports and certificates, its state back to the script's.
    void StopServices();
    void StartServicesAgain();

    devserver::DemoServices services;
    std::string journey;   // the test's name: its folder among the recordings

private:
    bool TapAtRest(const std::function<engine::Ref<engine::GameObject>()>& find, const std::string& what, double seconds);
    void KeepLog();
    void WriteFailureRecord();
    std::string RecordingFolder() const;

    engine::testing::TempFolder servicesFolder{"services"};
    std::string servicesError;
    bool servicesStarted = false;
    int stepNumber = 0;
    std::string lastStep = "start";
    std::vector<std::string> appLog;   // the app's log lines, kept across restarts
};

} // namespace journeys
