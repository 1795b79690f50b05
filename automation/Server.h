#pragma once
// The automation bridge: a component on the persistent object "AppiumServer" that
// listens for the UI test driver, turns each "/action/" request into a job for the
// main thread, runs at most one job per frame and answers the waiting request.
// "/alive/" is answered at once, without the main thread.
//
// Loopback only unless the settings ask for another address (logged as a warning);
// requests with an Origin header or a foreign Host are refused, so a web page in a
// local browser cannot drive the game.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "automation/Job.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class HttpServer;
struct HttpRequest;
struct HttpResponse;
}  // namespace engine

namespace HCP {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 14813;  // 0: any free port
    // Needed to listen on an address other than loopback.
    bool allowRemote = false;
    // A whole request must arrive within this long of its first byte.
    double readTimeoutSeconds = 5;
    std::size_t maxBodyBytes = 1u << 20;
    // "Class.Method" names CallStatic may reach; nothing by default.
    std::set<std::string> callStaticAllowList;
};

class Server : public engine::Behaviour {
public:
    enum class EServerState { STOPPED = 0, STARTED = 1 };
    enum class EServerStateTransition { NONE = 0, STOPPING = 1, STARTING = 2 };
    using Factory = std::function<std::unique_ptr<JobRequest>(std::shared_ptr<const RequestData>)>;

    static constexpr const char* kObjectName = "AppiumServer";
    static constexpr const char* kAliveText = "Appium-HCP Socket Server Ready";
    static constexpr std::size_t kReplySlice = 1000;
    // Requests that may wait for their jobs at once; a further one waits for a thread.
    static constexpr int kRequestThreads = 16;
    static constexpr float DeviceScreenScalar = 1.0f;

    // Read when the server starts.
    static ServerSettings& Settings();
    // The bridge's object, made once and kept across scene-file loads; starts listening.
    static Server* Create();

    Server();
    ~Server() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The job pump.
    void Update() override;

    void Transition(EServerStateTransition transition);
    EServerState State() const { return m_state; }
    EServerStateTransition StateTransition() const { return m_stateTransition; }
    // "http://host:port" while listening.
    const std::string& ListenerURI() const { return m_sListenerURI; }
    bool AcceptConnections() const;
    int Port() const;

    // The command names in registration order (filled when the server is made).
    const std::vector<std::string>& requestCommands() const { return m_commandNames; }
    bool AddActionHandler(const std::string& name, Factory factory);

    // Parses a request body into a job and queues it; none (nothing queued) when the
    // body is refused, with the message to answer in refusal when the plain error
    // response would not say why. May be called from any thread.
    std::shared_ptr<Job> QueueActionRequest(const std::string& text, std::string* refusal = nullptr);
    // The job a request body makes, not queued; none when the body is refused.
    std::shared_ptr<Job> MakeJob(const std::string& text, std::string* refusal = nullptr) const;
    // Queues a made job; fails it at once when the server is stopping or stopped.
    void Enqueue(std::shared_ptr<Job> job);
    std::size_t QueuedJobs() const;

    static void Reflect(engine::TypeBuilder<Server>&) {}

private:
    bool StartServer();
    void StopServer();
    engine::HttpResponse Handle(const engine::HttpRequest& request);
    bool Admit(const engine::HttpRequest& request, std::string& why) const;

    std::string m_sListenerURI;
    std::unique_ptr<engine::HttpServer> m_listener;
    EServerState m_state = EServerState::STOPPED;
    EServerStateTransition m_stateTransition = EServerStateTransition::NONE;
    std::map<std::string, Factory> m_requestCommands;
    std::vector<std::string> m_commandNames;
    mutable std::mutex queueMutex;
    std::deque<std::shared_ptr<Job>> m_requestJobs;
    // Cleared under queueMutex before a stop fails the queued jobs: a late request
    // fails at once instead of waiting for a pump that will not run, and a waiter
    // released by the stop sees it cleared.
    std::atomic<bool> acceptingJobs{false};
    std::string boundHost;
};

// The text of a port setting: a whole number from 1 to 65535, or 0 for any free
// port; none for anything else (blanks, signs and other characters included).
std::optional<int> ParsePort(const std::string& text);

// Registers the bridge's thirty commands in their fixed order.
void AddActionHandlers(Server& server);

}  // namespace HCP
