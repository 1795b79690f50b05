/*
 * Checks when contact-begin callbacks fire, who hears them and in what order, as colliders move,
 * turn, go dead and come back. The helpers build objects that carry a collider and a recorder;
 * running frames lets the recorders append "frame:mine>other" notes to the fixture's list through
 * a global pointer, and each test compares that list with an exact sequence. Cases that share one
 * engine need NewCase first, so that objects, notes and frame numbers start afresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// AddComponent constructs a recorder without arguments, so recorders reach the running fixture's
// list through this pointer; it is null outside a test.
std::vector<std::string>* gContacts = nullptr;
int gFirstFrame = 1;  // frames are noted counting from the first of the case

// Notes "frame:mine>other" for every contact that begins.
class ContactRecorder : public Behaviour {
public:
    std::function<void(Collider* mine, Collider* other)> then;
    void OnContactBegin(Collider* mine, Collider* other) override {
        if (gContacts)
            gContacts->push_back(std::to_string(Engine::Current()->framesRun() - gFirstFrame + 1) + ":" + mine->name() + ">" +
                                 other->name());
        // Comes after the note is stored, because the handler may destroy either object and both
        // names are needed for the note.
        if (then) then(mine, other);
    }
};

// Moves its object to the next point of the path in each Update.
class PathMover : public Behaviour {
public:
    std::vector<Vector3> path;
    void Update() override {
        // Once the path is used up the object stays at its last point, so a test may run more
        // frames than there are points.
        if (next < path.size()) transform()->SetPosition(path[next++]);
    }

private:
    size_t next = 0;
};

class Spinner : public Behaviour {
public:
    float degreesPerFrame = 0;
    void Update() override { transform()->Rotate({0, 0, degreesPerFrame}); }
};

class PhysicsContactTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gContacts = &contacts;
        gFirstFrame = 1;
    }
    // The pointer is cleared after the base teardown, so a recorder called during that teardown
    // still has a live list to write to.
    void TearDown() override {
        EngineTest::TearDown();
        gContacts = nullptr;
    }

    // With the default radius two circles overlap when their centres are less than 1 apart; at
    // exactly 1 they only touch, which makes no contact.
    static GameObject* Circle(const std::string& name, Vector3 at, float radius = 0.5f) {
        auto* g = new GameObject(name);
        g->transform()->SetPosition(at);
        g->AddComponent<CircleCollider>()->SetRadius(radius);
        g->AddComponent<ContactRecorder>();
        return g;
    }
    static GameObject* Box(const std::string& name, Vector3 at, Vector3 size) {
        auto* g = new GameObject(name);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>()->SetSize(size);
        g->AddComponent<ContactRecorder>();
        return g;
    }

    void NewCase() {
        world().Clear();
        contacts.clear();
        // The engine keeps counting across cases. After a first case of 11 frames this becomes 12,
        // so the next frame is noted as 12 - 12 + 1 = 1.
        gFirstFrame = engine->framesRun() + 1;
    }

    std::vector<std::string> contacts;
};

TEST_F(PhysicsContactTest, ContactBeginsOnceWhenCollidersMeetAndAgainAfterTheyPartAndMeet) {
    // The bubble moves in Update; the fixed step of the next frame sees where it went.
    const std::vector<float> xs = {-3, -1, -0.5f, 0, 0, 0, 2, 2, 0.5f, 0.5f};
    struct Partner {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Partner> partners = {
        {"a circle", [] { Circle("other", {0, 0, 0}); }},
        {"a box at another depth", [] { Box("other", {0, 0, 4}, {1, 1, 1}); }},
    };
    for (const auto& p : partners) {
        NewCase();
        auto* bubble = Circle("bubble", {-3, 0, 0});
        auto* mover = bubble->AddComponent<PathMover>();
        for (float x : xs) mover->path.push_back({x, 0, 0});
        p.make();

        // The extra frame lets a fixed step see the last point, where the pair still overlaps and
        // no further note may appear.
        Frames(static_cast<int>(xs.size()) + 1);
        EXPECT_EQ(contacts, (std::vector<std::string>{"4:bubble>other", "4:other>bubble", "10:bubble>other",
                                                      "10:other>bubble"}))
            << p.what;
    }
}

TEST_F(PhysicsContactTest, ABubbleCarriedByATurningParentMeetsTheEdge) {
    auto* pivot = new GameObject("pivot");
    pivot->AddComponent<Spinner>()->degreesPerFrame = 25;
    auto* bubble = Circle("bubble", {2, 0, 0});
    bubble->transform()->SetParent(pivot->transform());
    Box("mask", {0, 2, 0}, {1, 1, 1});
    // At 75 and 100 degrees the bubble sits under the mask; at 50 and 125 it is clear.
    Frames(6);
    // Frame 4 is the first whose fixed step sees 75 degrees, after three turns of 25. The bubble
    // is then near (0.52, 1.93), about 0.02 from the mask's side at x 0.5. Frame 5 sees 100
    // degrees, still overlapping, so it adds no second begin.
    EXPECT_EQ(contacts, (std::vector<std::string>{"4:bubble>mask", "4:mask>bubble"}));
}

TEST_F(PhysicsContactTest, OnlyLiveCollidersOfDifferentObjectsMakeContacts) {
    struct Case {
        const char* what;
        std::function<void(GameObject* a, GameObject* b)> off;
        std::function<void(GameObject* a, GameObject* b)> on;
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](GameObject* a, GameObject*) { a->GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject* a, GameObject*) { a->GetComponent<Collider>()->SetEnabled(true); }},
        {"object inactive", [](GameObject*, GameObject* b) { b->SetActive(false); },
         [](GameObject*, GameObject* b) { b->SetActive(true); }},
    };
    for (const auto& c : cases) {
        NewCase();
        auto* a = Circle("a", {0, 0, 0});
        auto* b = Circle("b", {0.5f, 0, 0});
        // The circles overlap from the start and never move, so the contact begins in frame 1.
        // Frames 3 and 4 run with one side off, and switching it back on makes the contact begin
        // anew in frame 5.
        Frames(2);
        c.off(a, b);
        Frames(2);
        c.on(a, b);
        Frames(2);
        EXPECT_EQ(contacts, (std::vector<std::string>{"1:a>b", "1:b>a", "5:a>b", "5:b>a"})) << c.what;
    }

    NewCase();
    contacts.clear();
    auto* both = Circle("both", {0, 0, 0});
    both->AddComponent<BoxCollider>();
    Frames(2);
    EXPECT_TRUE(contacts.empty()) << "colliders of one object never touch each other";
}

TEST_F(PhysicsContactTest, EveryBehaviourOfBothObjectsHearsTheContact) {
    auto* a = Circle("a", {0, 0, 0});
    // The second recorder is disabled and still expected to hear the contact, which is why "1:a>b"
    // appears twice in the list.
    a->AddComponent<ContactRecorder>()->SetEnabled(false);
    Circle("b", {0, 0.9f, 0});
    Frames(1);
    EXPECT_EQ(contacts, (std::vector<std::string>{"1:a>b", "1:a>b", "1:b>a"}));
}

TEST_F(PhysicsContactTest, HandlersMayDestroyOrHideObjectsWhoseContactsAreStillToBeTold) {
    struct Case {
        const char* what;
        std::function<void(Collider* mine, Collider* other)> handler;
        std::vector<std::string> expected;
    };
    // The handler runs inside a's first recorder, right after its note. Whatever it does to the
    // other object must silence a's second recorder and the other's own "b>a" or "c>a", while a
    // still hears about c. When a destroys itself, the contact with c is dropped as well. Deferred
    // Destroy has to silence these just as DestroyImmediate does.
    const std::vector<Case> cases = {
        {"destroy the other at once", [](Collider*, Collider* other) { DestroyImmediate(other->gameObject()); },
         {"1:a>b", "1:a>c"}},
        {"destroy the other at the end of the frame", [](Collider*, Collider* other) { Destroy(other->gameObject()); },
         {"1:a>b", "1:a>c"}},
        {"deactivate the other", [](Collider*, Collider* other) { other->gameObject()->SetActive(false); },
         {"1:a>b", "1:a>c"}},
        {"destroy itself at once", [](Collider* mine, Collider*) { DestroyImmediate(mine->gameObject()); },
         {"1:a>b"}},
    };
    for (const auto& c : cases) {
        NewCase();
        // b and c each touch a, on opposite sides, but not each other. a's second
        // recorder would hear each contact after the first one.
        auto* a = Circle("a", {0, 0, 0});
        Circle("b", {-0.8f, 0, 0});
        Circle("c", {0.8f, 0, 0});
        // Set while a has a single recorder, so GetComponent can only find that one; the recorder
        // added next gets no handler and would merely take notes.
        a->GetComponent<ContactRecorder>()->then = c.handler;
        a->AddComponent<ContactRecorder>();
        Frames(3);
        EXPECT_EQ(contacts, c.expected) << c.what;
    }
}

}  // namespace
