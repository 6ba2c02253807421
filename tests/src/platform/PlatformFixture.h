/*
 * Brings up a local HTTPS front first and an engine that talks to it second. The constructor
 * starts the front and writes its address and certificate file into a configuration; once the
 * engine runs, OnEngineStarted puts the account platform on that front with the keys the engine
 * itself uses. A derived fixture that overrides OnEngineStarted calls this one first, because
 * `platform` is null until then. TearDown turns whatever the front noted as wrong into test
 * failures.
 */
#pragma once
// A headless engine whose platform settings point at a devserver HTTPS front on loopback, with
// the account platform and cross-promotion paths answered there.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../data/TestTables.h"
#include "control/AppScenes.h"
#include "engine/core/Configuration.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"
#include "tools/devserver/PlatformFront.h"
#include "tools/devserver/WebFront.h"
#include "tools/devserver/testing/DevServerTest.h"

namespace platformtest {

class PlatformFixture : public engine::testing::EngineTest {
protected:
    PlatformFixture() {
        const auto& certs = devserver::testing::SharedCertificates();
        std::string error;
        // Port 0 lets the system pick a free port, so the address is known only after Start and
        // the configuration has to be written after it.
        started = web.Start("127.0.0.1", 0, devserver::testing::ReadText(certs.CertFile()),
                            devserver::testing::ReadText(certs.KeyFile()), error);
        const std::string base = "https://localhost:" + std::to_string(web.Port());
        const nlohmann::json config = {
            {"services", {{"platformBase", base}, {"mirrorListUrl", base + devserver::PlatformFront::MIRROR_LIST_PATH}}},
            {"net", {{"extraCaFile", certs.CaFile()}}},
        };
        configFile = configFolder.Write("config.json", config.dump());
    }
    ~PlatformFixture() override { web.Stop(); }

    void OnEngineStarted() override {
        // A constructor cannot end a test with ASSERT, so it keeps the result in `started` and the
        // check waits until here.
        ASSERT_TRUE(started);
        const engine::Configuration& config = GetEngine().GetConfiguration();
        // Both keys are read back from the engine's configuration, so the two sides cannot
        // disagree on how records are sealed.
        platform = std::make_unique<devserver::PlatformFront>(web, config.GetString("platform.aesKey"),
                                                              config.GetString("platform.appKey"));
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        GetEngine().GetScreen().SetResolution(1280, 720);
        canvasObject = engine::RectTransform::CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->referenceResolution = {1280.0f, 720.0f};
        // The screens label themselves from the tables: English, as a start-up would load it.
        testtables::InstallShippedLabels();
    }

    void TearDown() override {
        for (const std::string& failure : web.Failures()) ADD_FAILURE() << "devserver: " << failure;
        EngineTest::TearDown();
    }

    std::string Base() const { return "https://localhost:" + std::to_string(web.Port()); }

    /// The platform account the tests log in with: ana@example.com, "secret1", uid "KV-ANA".
    void AddAna() {
        devserver::PlatformFront::Account ana;
        ana.name = "Ana";
        ana.email = "ana@example.com";
        ana.password = "secret1";
        ana.uniqueId = "KV-ANA";
        platform->AddAccount(ana);
    }

    /// Frames until `done` holds, at most `limit`.
    template <class F>
    bool FramesUntil(F done, int limit = 60) {
        // With the default limit `done` is asked up to 61 times, before each of the 60 frames and
        // once after the last, so a condition met by the final frame still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    engine::testing::TempFolder configFolder{"config"};
    // Declared before `platform`, which is built on it, so that it is destroyed later.
    devserver::WebFront web;
    engine::Ref<engine::GameObject> canvasObject;
    std::unique_ptr<devserver::PlatformFront> platform;
    bool started = false;
};

} // namespace platformtest
