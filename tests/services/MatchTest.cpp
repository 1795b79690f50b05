// The match module against a fake peer on the loopback pair of the platform's
// real-time stand-in: the test plays the other side, reading what the match sends
// and answering with the same message format.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Multiplayer.h"
#include "services/Match.h"
#include "services/MatchGPGS101.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Value;
using namespace Zorvane::MultiPlayer;
using STATE = MatchImplBase::STATE;

// The other player: a room of its own on the fake service, linked to ours.
class FakePeer : public engine::RoomListener {
public:
    // Messages are kept in arrival order, and the tests rely on it: after a start, got[0] is our
    // READY, and got.back() is the latest answer.
    struct Got {
        PACKET cmd;
        Value payload;
    };
    engine::FakeMultiplayer service{"peer"};
    std::vector<Got> got;

    // Byte 0 is the command, so decoding starts at offset 1. A failed ASSERT returns from this
    // void function at once, so an undecodable message fails the test, is not recorded, and its
    // first byte is never read as a command.
    void OnMessageReceived(bool, const std::string&, const std::vector<std::uint8_t>& data) override {
        auto payload = MatchImplBase::ByteArrayToObject(data, 1);
        ASSERT_TRUE(payload) << "the match sent a message the peer cannot read";
        got.push_back({static_cast<PACKET>(data[0]), *payload});
    }
    void Send(PACKET cmd, const Value& payload) {
        auto bytes = MatchImplBase::ObjectToByteArray(cmd, payload);
        ASSERT_TRUE(bytes);
        service.SendMessageToAll(true, *bytes);
    }
    // Skips the encoder that Send goes through, so a test can put bytes on the link that the
    // encoder would not produce.
    void SendRaw(std::vector<std::uint8_t> bytes) { service.SendMessageToAll(true, bytes); }
};

class MatchTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto mine = std::make_unique<engine::FakeMultiplayer>("me");
        // Borrowed before ownership moves into SetCurrent below; the fixture keeps using the
        // service through this pointer but never deletes it.
        ours = mine.get();
        engine::FakeMultiplayer::Link(*ours, peer->service);
        engine::MultiplayerService::SetCurrent(std::move(mine));
        Match::SetActive(std::make_shared<GPGS::MatchGPGS101>());
        Match::Me = std::make_shared<Match::User>();
        Match::Opponent = std::make_shared<Match::User>();
        Match::isMaster = true;
        // The match keeps its state, users and master flag in statics, which outlive a test, so
        // each one is set here rather than taken as the previous test left it.
        MatchImplBase::state = STATE::NONE;
        recv.clear();
        fins.clear();
        closes.clear();
        // The order here matters to TearDown, which removes the handlers by index: 0 is OnRecv, 1
        // is OnFin, 2 is OnClose.
        hooks = {Match::OnRecv.Add([this](const Value& v) { recv.push_back(v); }),
                 Match::OnFin.Add([this](const Value& v) { fins.push_back(v); }),
                 Match::OnClose.Add([this](bool o) { closes.push_back(o); })};
    }
    // The handlers capture this fixture, so they have to leave the static events before it is
    // destroyed; a later test would otherwise call into a dead object.
    void TearDown() override {
        Match::OnRecv.Remove(hooks[0]);
        Match::OnFin.Remove(hooks[1]);
        Match::OnClose.Remove(hooks[2]);
        Match::SetActive(nullptr);
        Match::Me.reset();
        Match::Opponent.reset();
        MatchImplBase::state = STATE::NONE;
        // The service handed over in SetUp is given up here, so nothing may go through the
        // borrowed pointer after this.
        engine::MultiplayerService::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    // Opens the room on both sides.
    void OpenRoom() {
        std::vector<bool> opened;
        Match::Open(3, [&](bool ok) { opened.push_back(ok); });
        Frames(2);
        ASSERT_TRUE(ours->isSignedIn());
        EXPECT_EQ(ours->variant(), 3);
        // Our side connects first, then the peer signs in, joins with the same 3 and connects.
        // Only after both are connected is the open callback checked: it must have run exactly
        // once, with true.
        ours->ConnectRoom(true);
        peer->service.SignIn(nullptr);
        peer->service.CreateQuickGame(1, 1, 3, peer);
        Frames(1);
        peer->service.ConnectRoom(true);
        Frames(1);
        ASSERT_EQ(opened, std::vector<bool>{true});
        ASSERT_EQ(MatchImplBase::state, STATE::OPENED);
    }
    // Opens the room; the peer's ready packet comes first or last.
    void OpenAndReady(bool peerReadyFirst) {
        // An ASSERT inside a helper only leaves that helper, so the wrapper is what stops this
        // function when the room did not open.
        ASSERT_NO_FATAL_FAILURE(OpenRoom());
        // The 7 comes back in the check further down: the ready callback joins the opponent's user
        // data and the deck number, giving "them:7", which shows that both halves of the packet
        // arrived.
        const Value peerReady = Value::Payload(MatchImplBase::ReadyPacket{Value("them"), Value(engine::ValueMap{{"deck", 7}})});
        // With the peer first, its packet is already noted on Opponent when our Ready is called.
        // With the peer last, our side has to wait in READY until the packet comes. Both paths
        // must end in PLAY with one callback.
        if (peerReadyFirst) {
            peer->Send(PACKET::READY, peerReady);
            Frames(1);
            EXPECT_TRUE(Match::Opponent->ready);
        }
        Match::Ready(Value("me"), Value("hello"), [&](Match::User& opponent, const Value& message) {
            readyHeard.push_back(opponent.userData.GetString() + ":" + message["deck"].ToString());
        });
        if (!peerReadyFirst) {
            EXPECT_EQ(MatchImplBase::state, STATE::READY);
            peer->Send(PACKET::READY, peerReady);
        }
        Frames(2);
        ASSERT_EQ(MatchImplBase::state, STATE::PLAY);
        ASSERT_EQ(readyHeard, std::vector<std::string>{"them:7"});
        ASSERT_FALSE(peer->got.empty());
        EXPECT_EQ(peer->got[0].cmd, PACKET::READY);
        auto sent = peer->got[0].payload.AsPayload<MatchImplBase::ReadyPacket>();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->userData, Value("me"));
        EXPECT_EQ(sent->message, Value("hello"));
    }

    std::shared_ptr<FakePeer> peer = std::make_shared<FakePeer>();
    engine::FakeMultiplayer* ours = nullptr;
    std::vector<Value> recv, fins;
    std::vector<bool> closes;
    std::vector<std::string> readyHeard;
    std::vector<int> hooks;
};

TEST_F(MatchTest, OnTheDesktopEveryOpeningFails) {
    engine::MultiplayerService::SetCurrent(nullptr);
    std::vector<bool> opened;
    Match::Open(1, [&](bool ok) { opened.push_back(ok); });
    // The state moves to OPEN at once even though no service exists; the failure comes through the
    // callback within the next frames, which also puts the state back to NONE.
    EXPECT_EQ(MatchImplBase::state, STATE::OPEN);
    Frames(3);
    EXPECT_EQ(opened, std::vector<bool>{false});
    EXPECT_EQ(MatchImplBase::state, STATE::NONE);
    EXPECT_FALSE(Match::IsOpen());
    EXPECT_EQ(Match::TypeName(), "Zorvane.MultiPlayer.GPGS.MatchGPGS101");
}

TEST_F(MatchTest, BothReadyOrdersStartPlayAndPlayMessagesGoBothWays) {
    // Both passes run in one fixture, so the end of the loop has to undo the first one: leftover
    // messages would break the got[0] and size checks, and a leftover "them:7" would make the
    // ready callback look as if it ran twice.
    for (bool peerFirst : {true, false}) {
        SCOPED_TRACE(peerFirst ? "peer ready first" : "peer ready last");
        OpenAndReady(peerFirst);
        int sentHeard = 0;
        const int hook = Match::OnSend.Add([&](const Value&) { ++sentHeard; });
        // Mixes whole and fractional numbers with an array of a string, a bool and a null, so the
        // equality check below covers nested and mixed types in one message.
        const Value move(engine::ValueMap{{"x", 3}, {"y", -2.5}, {"tags", engine::ValueArray{"a", true, nullptr}}});
        Match::Send(move);
        peer->Send(PACKET::PLAY, Value("peer move"));
        Frames(2);
        Match::OnSend.Remove(hook);
        EXPECT_EQ(sentHeard, 1);
        // Two messages in total: the READY from the start and the PLAY from Send.
        ASSERT_EQ(peer->got.size(), 2u);
        EXPECT_EQ(peer->got[1].cmd, PACKET::PLAY);
        EXPECT_EQ(peer->got[1].payload, move) << "the payload arrives as it was sent";
        EXPECT_EQ(recv, std::vector<Value>{Value("peer move")});
        Match::Close(false);
        EXPECT_EQ(MatchImplBase::state, STATE::NONE);
        Frames(2);
        peer->got.clear();
        recv.clear();
        readyHeard.clear();
        Match::InitUser();
    }
}

TEST_F(MatchTest, AReadyWhoseTransportIsReplacedBeforeTheStartIsNotAnswered) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    peer->Send(PACKET::READY, Value::Payload(MatchImplBase::ReadyPacket{Value("them"), Value()}));
    Frames(1);
    ASSERT_TRUE(Match::Opponent->ready);
    bool heard = false;
    Match::Ready(Value("me"), Value(), [&](Match::User&, const Value&) { heard = true; });
    // With the peer's packet already in, Ready switches to PLAY immediately, but its callback is
    // still due. The transport is swapped in that gap, and the callback must then stay silent.
    ASSERT_EQ(MatchImplBase::state, STATE::PLAY) << "the answer waits for the next frame";
    Match::SetActive(std::make_shared<GPGS::MatchGPGS101>());
    Frames(2);
    EXPECT_FALSE(heard);
}

TEST_F(MatchTest, TheMasterEndsTheGameAndTheOtherSideAsksForTheEnd) {
    OpenAndReady(true);
    // The request is enough to end the game on the master: its state becomes FIN, OnFin hears the
    // peer's score of 120, and a FIN goes back.
    peer->Send(PACKET::REQFIN, Value(engine::ValueMap{{"score", 120}}));
    Frames(2);
    EXPECT_EQ(MatchImplBase::state, STATE::FIN);
    ASSERT_EQ(fins.size(), 1u);
    EXPECT_EQ(fins[0]["score"].GetInt(), 120);
    EXPECT_EQ(peer->got.back().cmd, PACKET::FIN) << "the master answers a request with the end";
    peer->Send(PACKET::REQFIN, Value(1));
    Frames(2);
    EXPECT_EQ(fins.size(), 1u) << "a second request is only a warning";

    // The same game seen from the side that is not the master.
    Match::Close(false);
    Frames(2);
    peer->got.clear();
    fins.clear();
    Match::InitUser();
    readyHeard.clear();
    Match::isMaster = false;
    OpenAndReady(false);
    // Without the master role, Fin only sends REQFIN. The state stays at PLAY and OnFin stays
    // quiet until the peer's FIN arrives with the final value.
    Match::Fin(Value("mine"));
    EXPECT_EQ(MatchImplBase::state, STATE::PLAY) << "only the master ends the game";
    Frames(2);
    EXPECT_EQ(peer->got.back().cmd, PACKET::REQFIN);
    peer->Send(PACKET::FIN, Value("final"));
    Frames(2);
    EXPECT_EQ(MatchImplBase::state, STATE::FIN);
    EXPECT_EQ(fins, std::vector<Value>{Value("final")});
}

TEST_F(MatchTest, ARematchNeedsBothYes) {
    struct Case {
        bool mine;
        int theirs;
        bool peerFirst;
        bool result;
    };
    // On the wire 1 is yes and 2 is no, as the payload check below shows. The 7 is neither and
    // must count as a no. Only the first case has a yes from both sides, so only it expects true.
    for (const Case c : {Case{true, 1, false, true}, Case{true, 2, true, false}, Case{false, 1, false, false},
                         Case{true, 7, true, false}}) {
        SCOPED_TRACE(std::to_string(c.theirs));
        MatchImplBase::state = STATE::NONE;
        Match::InitUser();
        peer->got.clear();
        readyHeard.clear();
        OpenAndReady(true);
        Match::Fin(Value("end"));
        ASSERT_EQ(MatchImplBase::state, STATE::FIN);
        std::vector<bool> answers;
        if (c.peerFirst) {
            peer->Send(PACKET::REMATCH, Value(c.theirs));
            Frames(2);
        }
        Match::ReMatch(c.mine, [&](bool both) { answers.push_back(both); });
        Frames(2);
        EXPECT_EQ(peer->got.back().cmd, PACKET::REMATCH);
        EXPECT_EQ(peer->got.back().payload, Value(c.mine ? 1 : 2));
        if (!c.peerFirst) {
            EXPECT_EQ(MatchImplBase::state, STATE::REMATCH);
            peer->Send(PACKET::REMATCH, Value(c.theirs));
            Frames(2);
        }
        EXPECT_EQ(answers, std::vector<bool>{c.result});
        // An agreed and a refused rematch both end in OPENED with the ready flag and the stored
        // answer cleared; the outcome is told only by the callback's value.
        EXPECT_EQ(MatchImplBase::state, STATE::OPENED);
        EXPECT_FALSE(Match::Me->ready);
        EXPECT_EQ(Match::Opponent->rematchAnswer, 0);
        Match::Close(false);
        Frames(2);
    }
}

TEST_F(MatchTest, UnreadableMessagesAreDroppedAndALeavingPeerClosesTheMatch) {
    OpenAndReady(true);
    // Opened after the match has started, so the count below covers only what the bad messages
    // cause.
    engine::LogCapture log;
    const std::vector<std::vector<std::uint8_t>> garbage = {
        {},
        {9, 0},
        {2},
        {2, 5, 0xff, 0xff, 0xff, 0x7f, 'a'},
        {2, 6, 0xff, 0xff, 0xff, 0xff},
        {2, 0, 0},
        {1, 5, 1, 0, 0, 0, 'x'},
    };
    for (const auto& bytes : garbage) peer->SendRaw(bytes);
    Frames(2);
    EXPECT_TRUE(recv.empty());
    EXPECT_EQ(MatchImplBase::state, STATE::PLAY);
    // At least one entry for each of the seven messages; a refusal may be logged as an error or as
    // an exception, so the two counts are added.
    EXPECT_GE(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 7);
    std::vector<std::uint8_t> deep(1, 2);
    for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {6, 1, 0, 0, 0});
    deep.push_back(0);
    EXPECT_FALSE(MatchImplBase::ByteArrayToObject(deep, 1)) << "nesting is bounded";
    // The encoder has a limit too: a payload wrapping a plain int gives no bytes, while a
    // ReadyPacket sent as READY is accepted.
    EXPECT_FALSE(MatchImplBase::ObjectToByteArray(PACKET::PLAY, Value::Payload(3)));

    peer->service.LeaveRoom();
    Frames(2);
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(MatchImplBase::state, STATE::NONE);
}

}  // namespace
