/*
 * Takes the driver's HTTP requests and runs the commands they name on the main thread. A request
 * thread enters at Handle, which checks the headers, answers alive probes at once, and otherwise
 * turns the body into a job, queues it and blocks until the job is finished. Update works on the
 * front job alone and leaves it there until it is complete, so jobs run one at a time in queue
 * order. The queue and acceptingJobs are shared between threads and belong to queueMutex. Enabling
 * and disabling the component start and stop the listener through Transition.
 */
#include "automation/Server.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/net/HttpServer.h"

ENGINE_REGISTER(HCP::Server, engine::Behaviour, "HCP.Server")

namespace HCP {

namespace {

bool IsLoopbackAddress(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string Lower(std::string s) {
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 0x7F.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The host part of a Host header, without the port ("[::1]:80" gives "[::1]").
std::string HostName(const std::string& header) {
    if (!header.empty() && header[0] == '[') {
        auto close = header.find(']');
        // A bracket that is never closed gives back the whole header, which then matches none of
        // the names Admit accepts.
        return close == std::string::npos ? header : header.substr(0, close + 1);
    }
    return header.substr(0, header.find(':'));
}

engine::HttpResponse Reply(int status, std::string body) {
    engine::HttpResponse r;
    r.status = status;
    r.body = ToValidUtf8(body);
    r.chunkSize = Server::kReplySlice;
    return r;
}

}  // namespace

std::optional<int> ParsePort(const std::string& text) {
    // Five digits at most, so the sum stays below 100000 and cannot overflow; "65536" gets through
    // the loop and is refused by the range test. "0" is accepted.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port > 65535) return std::nullopt;
    return port;
}

ServerSettings& Server::Settings() {
    static ServerSettings settings;
    return settings;
}

Server* Server::Create() {
    // Makes repeated calls return the same server. An object of that name without a Server
    // component does not count, and a new one is made.
    if (auto* existing = engine::GameObject::Find(kObjectName))
        if (auto* server = existing->GetComponent<Server>()) return server;
    auto* object = new engine::GameObject(kObjectName);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<Server>();
}

// The handlers are registered before OnEnable can open the listener, which is what lets request
// threads read the registry without a lock.
Server::Server() { AddActionHandlers(*this); }

Server::~Server() {
    // The listener's callback holds this pointer, so it must be stopped before the object goes
    // away, even when OnDisable did not do it.
    if (m_listener) StopServer();
}

void Server::OnEnable() { Transition(EServerStateTransition::STARTING); }

void Server::OnDisable() { Transition(EServerStateTransition::STOPPING); }

void Server::OnDestroy() { engine::Log::Info("Server: Closing HCP Server"); }

void Server::Transition(EServerStateTransition transition) {
    // Repeating the transition in progress does nothing. After a failed start the state is STOPPED
    // with STARTING still set, so another STARTING ends here, and STOPPING matches neither branch
    // below.
    if (transition == m_stateTransition) return;
    if (transition == EServerStateTransition::STOPPING && m_state == EServerState::STARTED) {
        m_stateTransition = EServerStateTransition::STOPPING;
        StopServer();
        m_state = EServerState::STOPPED;
        m_stateTransition = EServerStateTransition::NONE;
    } else if (transition == EServerStateTransition::STARTING && m_state == EServerState::STOPPED) {
        m_stateTransition = EServerStateTransition::STARTING;
        // A failed start keeps STARTING, so later activations do not retry it.
        if (!StartServer()) return;
        m_state = EServerState::STARTED;
        m_stateTransition = EServerStateTransition::NONE;
    }
}

bool Server::AddActionHandler(const std::string& name, Factory factory) {
    if (!factory) {
        engine::Log::Error("Server: requestType must be of type JobRequest");
        return false;
    }
    // The first handler of a name wins; a later one is dropped and reported by the return value
    // alone.
    if (m_requestCommands.count(name)) return false;
    m_requestCommands.emplace(name, std::move(factory));
    // The map has no order, so the names are also kept in the order they were registered.
    m_commandNames.push_back(name);
    return true;
}

bool Server::StartServer() {
    const ServerSettings& s = Settings();
    if (!IsLoopbackAddress(s.host)) {
        if (!s.allowRemote) {
            engine::Log::Error("Server: refusing to listen on " + s.host +
                               ", which is not a loopback address; the settings must allow it");
            return false;
        }
        engine::Log::Warning("Server: listening on " + s.host +
                             ", which is not a loopback address: anyone who can reach it can drive the game");
    }
    auto listener = std::make_unique<engine::HttpServer>();
    listener->SetFallback([this](const engine::HttpRequest& r) { return Handle(r); });
    listener->SetErrorResponder([](int status) { return Reply(status, Responses::ErrorText()); });
    engine::HttpServerOptions options;
    options.host = s.host;
    options.port = s.port;
    options.allowRemote = s.allowRemote;
    options.readTimeoutSeconds = s.readTimeoutSeconds;
    options.maxBodyBytes = s.maxBodyBytes;
    // Every connection is read at once, and each complete request waits for its job
    // on a thread of its own, so neither a slow client nor a job that holds the queue
    // keeps "/alive/" or another client waiting; the jobs still reach the main thread
    // one per frame. No keep-alive: each request is a connection of its own.
    options.workerThreads = kRequestThreads;
    options.keepAlive = false;
    {
        // Set before Start, because a request may arrive as soon as the listener runs and Enqueue
        // would fail its job. A failed start takes it back.
        std::lock_guard lock(queueMutex);
        acceptingJobs = true;
    }
    if (!listener->Start(options)) {
        std::lock_guard lock(queueMutex);
        acceptingJobs = false;
        return false;
    }
    boundHost = s.host;
    m_listener = std::move(listener);
    m_sListenerURI = "http://" + s.host + ":" + std::to_string(m_listener->port());
    engine::Log::Info("Server: Started HCP Server");
    engine::Log::Info("Server: listening at " + m_sListenerURI);
    return true;
}

void Server::StopServer() {
    std::deque<std::shared_ptr<Job>> pending;
    {
        // Closing the queue and emptying it under one lock leaves no gap: a job is either in
        // pending or refused by Enqueue. The jobs are failed outside the lock and before Stop, so
        // request threads waiting on them have an answer to return.
        std::lock_guard lock(queueMutex);
        acceptingJobs = false;
        pending.swap(m_requestJobs);
    }
    for (auto& job : pending) job->Fail(std::make_unique<Responses::ErrorResponse>());
    if (m_listener) {
        m_listener->Stop();
        m_listener.reset();
    }
    m_sListenerURI.clear();
    engine::Log::Info("Server: Stopped HCP Server");
}

bool Server::AcceptConnections() const { return m_listener && m_listener->isRunning(); }

int Server::Port() const { return m_listener ? m_listener->port() : 0; }

bool Server::Admit(const engine::HttpRequest& request, std::string& why) const {
    // Browsers add this header to cross-site requests, so a web page open on the same machine
    // cannot drive the game this way.
    if (request.HasHeader("Origin")) {
        why = "it carries an Origin header (" + request.Header("Origin") + ")";
        return false;
    }
    // A page whose own host name resolves to this machine still sends that name here, and is
    // refused. "LOCALHOST:8080" is compared as "localhost" and passes; a request without a Host
    // header passes too.
    if (request.HasHeader("Host")) {
        std::string host = Lower(HostName(request.Header("Host")));
        bool loopbackName = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
        if (!loopbackName && !(Settings().allowRemote && host == Lower(boundHost))) {
            why = "its Host is " + request.Header("Host");
            return false;
        }
    }
    return true;
}

engine::HttpResponse Server::Handle(const engine::HttpRequest& request) {
    std::string why;
    // Comes before the paths are looked at, so a refused request gets 403 even for "/alive". The
    // replies further down use HTTP status 200 and carry a failure in the body.
    if (!Admit(request, why)) {
        engine::Log::Warning("Server: refused a request to " + request.path + ": " + why);
        return Reply(403, Responses::ErrorText());
    }
    if (request.path.rfind("/alive", 0) == 0) return Reply(200, kAliveText);
    if (request.path.rfind("/action", 0) != 0) return Reply(200, Responses::ErrorText());
    std::string refusal;
    std::shared_ptr<Job> job = QueueActionRequest(request.body, &refusal);
    if (!job) {
        if (refusal.empty()) return Reply(200, Responses::ErrorText());
        Responses::StringResponse refused(refusal);
        refused.Status(static_cast<int>(JobResponse::EStatus::UnhandledError));
        return Reply(200, refused.ToJsonText(0));
    }
    // Blocks this request's own thread, not the game. When it returns false the job has no
    // finished reply to read, so the plain error text is sent.
    bool finished = job->Await(request.stop);
    return Reply(200, finished ? job->ReplyText() : Responses::ErrorText());
}

std::shared_ptr<Job> Server::QueueActionRequest(const std::string& text, std::string* refusal) {
    std::shared_ptr<Job> job = MakeJob(text, refusal);
    if (job) Enqueue(job);
    return job;
}

std::shared_ptr<Job> Server::MakeJob(const std::string& text, std::string* refusal) const {
    ActionRequest parsed = ParseActionRequest(text);
    if (!parsed.ok) {
        engine::Log::Warning(parsed.error);
        if (refusal) *refusal = parsed.replyMessage;
        return nullptr;
    }
    std::unique_ptr<JobRequest> request;
    // The registry is filled once, before the listener starts, and only read after.
    auto it = m_requestCommands.find(parsed.action);
    if (it != m_requestCommands.end()) {
        try {
            request = it->second(parsed.data);
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("Server: ") + e.what());
        }
    } else {
        engine::Log::Info("Server: unhandled action: " + parsed.action);
    }
    // An unknown action or a factory that threw still gives a job, with a null request. It is
    // queued like the others and Update fails it when its turn comes.
    return std::make_shared<Job>(std::move(request));
}

void Server::Enqueue(std::shared_ptr<Job> job) {
    {
        std::lock_guard lock(queueMutex);
        // Tested under the lock StopServer uses. Once the queue is closed the job is failed at
        // once below, since a job queued then could leave its thread waiting for an Update that
        // may not come.
        if (acceptingJobs) {
            m_requestJobs.push_back(std::move(job));
            return;
        }
    }
    job->Fail(std::make_unique<Responses::ErrorResponse>());
}

std::size_t Server::QueuedJobs() const {
    std::lock_guard lock(queueMutex);
    return m_requestJobs.size();
}

void Server::Update() {
    std::shared_ptr<Job> job;
    {
        std::lock_guard lock(queueMutex);
        if (m_requestJobs.empty()) return;
        // Copied, not popped: the copy keeps the job alive if the queue is emptied while it runs,
        // and its place at the front holds back the jobs behind it. The lock is released before
        // the command runs, so requests can still be queued meanwhile.
        job = m_requestJobs.front();
    }
    if (!job->Request()) {
        job->Fail(std::make_unique<Responses::ErrorResponse>());
    } else {
        engine::Log::Info("Process." + job->Request()->TypeName());
        job->Process();
    }
    // An unfinished job stays at the front and is processed again by the next Update, as a long
    // click needs while it holds.
    if (!job->IsComplete()) return;
    std::lock_guard lock(queueMutex);
    // The queue was unlocked while the command ran and may have been emptied, for instance by a
    // command that disabled the server, so the front is compared again before it is removed.
    if (!m_requestJobs.empty() && m_requestJobs.front() == job) m_requestJobs.pop_front();
}

}  // namespace HCP
