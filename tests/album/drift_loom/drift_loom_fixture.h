// A DriftLoom on the album's reset engine, with recorded sound, and the ways tests stand
// the player where they need it.
#pragma once
#include <memory>

#include "album/drift_loom/drift_loom.h"
#include "engine/gfx/models.h"
#include "tests/album/album_fixture.h"

class DriftLoomTest : public AlbumTest {
protected:
    std::unique_ptr<DriftLoom> game;

    void SetUp() override {
        AlbumTest::SetUp();
        game = std::make_unique<DriftLoom>(false);
        recordedNotes.clear();
        recordedSfx.clear();
    }
    void TearDown() override {
        game.reset();
        driftLoomIdleBeats = 0;
        AlbumTest::TearDown();
    }

    DriftLoomCreature& creature(int index) {
        for (auto& c : game->creatures) {
            if (c->index == index) return *c;
        }
        throw std::runtime_error("no such creature");
    }
    // Stops the player and puts it at p, away from every creature unless p is inside one.
    void standAt(Vec3 p) {
        game->camera.position = p;
        game->velocity = {0, 0, 0};
        game->boostTicks = 0;
    }
    // Flies into creature `index` and runs the beats up to the start of its narration.
    void captureAndNarrate(int index) {
        standAt(creature(index).position + Vec3{0.1f, 0, 0});
        game->update();
        game->beat(2);
    }
    // Puts a model of the given objects in the slot of a creature's model.
    static void setModel(int32_t id, std::vector<ModelObject> objects) {
        auto model = std::make_unique<Model>();
        model->objects = std::move(objects);
        modelCache.at(id) = std::move(model);
    }
    static ModelObject triangle() {
        ModelObject o;
        o.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        o.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        o.surfaces = {{0, 1, 2}};
        return o;
    }
};
