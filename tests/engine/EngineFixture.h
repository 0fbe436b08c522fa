#pragma once

#include "engine/host/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

inline constexpr float kFrame = 1.0f / 60;

// A fresh engine over the fixture assets, with its store in memory.
class EngineTest : public ::testing::Test {
protected:
    FixtureAssets assets;
    engine::Engine engine{{.assetRoot = assets.root()}};

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.director().mainLoop(kFrame);
    }
};

// A node that writes what happens to it into a shared log.
class RecordingNode : public engine::Node {
public:
    RecordingNode(engine::Engine& engine, std::string name, std::vector<std::string>& log)
        : Node(engine),
          name_(std::move(name)),
          log_(log) {}
    ~RecordingNode() override { log_.push_back("free " + name_); }
    void onEnter() override {
        log_.push_back("enter " + name_);
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        log_.push_back("exit " + name_);
    }
    void update(float) override { log_.push_back("tick " + name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A scene holding one recording node, under a layer that names the screen.
class NamedLayer : public engine::Layer {
public:
    NamedLayer(engine::Engine& engine, std::string name) : Layer(engine), name_(std::move(name)) {}
    std::string_view screenName() const override { return name_; }

private:
    std::string name_;
};

inline std::unique_ptr<engine::Scene> namedScene(engine::Engine& engine, const std::string& name) {
    auto scene = engine::Scene::create(engine);
    scene->addChild(std::make_unique<NamedLayer>(engine, name));
    return scene;
}

}  // namespace testsupport
