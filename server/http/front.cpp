#include "server/http/front.h"

#include "server/http/api.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace server {

namespace {

// A connection that waits for a request costs its socket and a few hundred bytes, and a head under way at most
// what it has sent; a request holds a worker, and one that cannot have one waits a moment for one, and is then
// refused. A client is an IPv4 address, or an IPv6 /64; the /56 and the /48 that hold it each have the share of a few
// clients, so that one subscriber's network is no crowd.
constexpr int maxConnections = 4096; // Fewer when the limit on open files is lower.
constexpr int maxConnectionsPerClient = 256;
constexpr int maxWorkers = 128;
constexpr int maxWorkersPerClient = 32;
constexpr int reservedWorkers = 16; // Only for a client that has no request under way.
// A request may find every worker busy for as long as a few requests take: it waits for one as long as this.
constexpr Clock::duration workerWait = std::chrono::seconds(1);
// As long as a body may take before it must move at a slow link's pace: an answer sent early is not lost to a reset
// while the client sends the rest.
constexpr Clock::duration lingerTime = transferGrace;
// A client whose body fell behind is told so while it may still be sending the rest, and a client may read no answer
// before it has sent its whole body: its connection stays open while the rest comes, for as long as the desktop
// program waits for the answer to a check.
constexpr Clock::duration slowBodyTime = std::chrono::minutes(5);

/// An answer that the server gives before httplib has a request.
std::string plainAnswer(const Refusal &refusal, const char *reason)
{
    const std::string body = Api::refusalBody(refusal);
    return "HTTP/1.1 " + std::to_string(refusal.status) + " " + reason +
           "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

const std::string busyAnswer = plainAnswer(refusal::busy, "Service Unavailable");
const std::string headTooLargeAnswer = plainAnswer(refusal::headTooLarge, "Request Header Fields Too Large");
const std::string badHeadAnswer = plainAnswer(refusal::badRequest, "Bad Request");

/// Refuses without reading, but takes what the client has sent already, so that the refusal is not lost to a reset.
void refuseConnection(int socket, bool tls)
{
    if (!tls)
        ::send(socket, busyAnswer.data(), busyAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(socket, SHUT_WR);
    std::array<char, 16384> block;
    while (::recv(socket, block.data(), block.size(), MSG_DONTWAIT) > 0) {
    }
    ::close(socket);
}

/// As many connections as the limit on open files allows, with room for the database and the files.
int connectionLimit()
{
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    ::getrlimit(RLIMIT_NOFILE, &files);
    constexpr rlim_t kept = 256;
    return static_cast<int>(std::clamp<rlim_t>(files.rlim_cur, 2 * kept, maxConnections + kept) - kept);
}

struct Client {
    int connections = 0;
    int requests = 0; ///< Under way, each on a worker.
};

enum class State { Reading, Waiting, Working, Lingering };

using Clients = std::unordered_map<std::string, Client>;

struct Member {
    Clients::value_type *group; ///< Its name, and what it holds.
    int shares;
};

/// What a connection counts in: its client first, and the networks that hold it.
using Groups = std::vector<Member>;

/// How many clients' share the fullest of the groups holds of connections.
double weightOf(const Groups &groups)
{
    double weight = 0;
    for (const auto &[group, shares] : groups)
        weight = std::max(weight, static_cast<double>(group->second.connections) / shares);
    return weight;
}

struct Entry {
    std::unique_ptr<Connection> connection;
    Groups groups;
    std::uint64_t order; ///< The older goes first.
    State state = State::Reading;
    std::uint32_t watched = 0;
    std::multimap<Clock::time_point, int>::iterator timer;
    int served = 0;
    bool last = false;
    Clock::time_point lingerEnd;
};

struct Worker {
    std::condition_variable wake;
    Entry *job = nullptr;
    std::jthread thread;
};

class Front {
public:
    Front(int listener, SSL_CTX *tls, int stopEvent, const Answering &answer)
        : m_listener(listener),
          m_tls(tls),
          m_stopEvent(stopEvent),
          m_answer(answer),
          m_poll(::epoll_create1(EPOLL_CLOEXEC)),
          m_returnEvent(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
          m_maxConnections(connectionLimit())
    {
        if (m_poll < 0 || m_returnEvent < 0)
            throw std::runtime_error("cannot wait for connections");
        for (const int socket : {m_listener, m_stopEvent, m_returnEvent}) {
            epoll_event event{.events = EPOLLIN, .data = {.fd = socket}};
            ::epoll_ctl(m_poll, EPOLL_CTL_ADD, socket, &event);
        }
        for (int worker = 0; worker < maxWorkers; ++worker) {
            auto &added = *m_workers.emplace_back(std::make_unique<Worker>());
            added.thread = std::jthread([this, &added] { work(added); });
        }
    }

    ~Front()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_done = true;
        }
        for (const auto &worker : m_workers)
            worker->wake.notify_one();
        m_workers.clear();
        m_entries.clear();
        ::close(m_returnEvent);
        ::close(m_poll);
    }

    Front(const Front &) = delete;
    Front &operator=(const Front &) = delete;

    void run()
    {
        std::array<epoll_event, 256> events;
        while (!m_stopping || !m_entries.empty()) {
            const auto next =
                m_timers.empty()
                    ? -1
                    : std::max<long>(
                          0,
                          std::chrono::ceil<std::chrono::milliseconds>(m_timers.begin()->first - Clock::now()).count());
            const int ready = ::epoll_wait(m_poll, events.data(), events.size(), static_cast<int>(next));
            if (ready < 0 && errno != EINTR)
                throw std::runtime_error("cannot wait for connections any more");
            for (int index = 0; index < ready; ++index) {
                const int socket = events[static_cast<std::size_t>(index)].data.fd;
                if (socket == m_listener)
                    accept();
                else if (socket == m_stopEvent)
                    stop();
                else if (socket == m_returnEvent)
                    takeBack();
                else if (const auto found = m_entries.find(socket); found != m_entries.end())
                    progress(found->second);
            }
            expire();
        }
    }

private:
    void accept()
    {
        for (int accepted = 0; accepted < 64 && !m_stopping; ++accepted) {
            sockaddr_storage peer{};
            socklen_t length = sizeof peer;
            const int socket =
                ::accept4(m_listener, reinterpret_cast<sockaddr *>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (socket < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return;
            }
            const std::vector<ClientGroup> named = groupsOf(peer);
            if (!admit(named)) {
                refuseConnection(socket, m_tls);
                continue;
            }
            Groups groups;
            for (const auto &[name, shares] : named) {
                auto &group = *m_clients.try_emplace(name).first;
                ++group.second.connections;
                groups.push_back({&group, shares});
            }
            const int on = 1;
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            std::string address;
            int port = 0;
            nameOf(peer, address, port);
            Entry &entry = m_entries
                               .try_emplace(socket, std::make_unique<Connection>(socket, m_tls, address, port),
                                            std::move(groups), m_accepted++)
                               .first->second;
            entry.timer = m_timers.end();
            progress(entry);
        }
    }

    /// Whether a new connection of the client may open, within its share and its networks'; when the server is full,
    /// it may take the place of a waiting connection of a client or network that has more than one client's share
    /// more than it has.
    bool admit(const std::vector<ClientGroup> &groups)
    {
        double weight = 0;
        for (const auto &[name, shares] : groups) {
            const auto found = m_clients.find(name);
            const int connections = found == m_clients.end() ? 0 : found->second.connections;
            if (connections >= maxConnectionsPerClient * shares)
                return false;
            weight = std::max(weight, static_cast<double>(connections) / shares);
        }
        if (static_cast<int>(m_entries.size()) < m_maxConnections)
            return true;
        Entry *victim = nullptr;
        for (auto &[socket, entry] : m_entries) {
            if (entry.state == State::Working || entry.state == State::Waiting)
                continue;
            const auto rank = [](const Entry &candidate) {
                return std::tuple(candidate.state == State::Lingering, weightOf(candidate.groups), ~candidate.order);
            };
            if (!victim || rank(entry) > rank(*victim))
                victim = &entry;
        }
        if (!victim || (victim->state == State::Reading && weightOf(victim->groups) <= weight + 1))
            return false;
        close(*victim);
        return true;
    }

    void progress(Entry &entry)
    {
        if (entry.state == State::Lingering) {
            if (entry.connection->drain())
                setTimer(entry, std::min(Clock::now() + lingerTime, entry.lingerEnd));
            else
                close(entry);
            return;
        }
        switch (entry.connection->readHead()) {
        case Head::Waiting:
            watch(entry, entry.connection->wantsWrite() ? EPOLLOUT : EPOLLIN);
            setTimer(entry, entry.connection->headDeadline());
            break;
        case Head::Complete:
            giveToWorker(entry);
            break;
        // Where such a request ends is not known, and what follows is likely more of the same.
        case Head::TooLarge:
            entry.connection->sendAll(headTooLargeAnswer);
            linger(entry, {});
            break;
        case Head::Malformed:
            entry.connection->sendAll(badHeadAnswer);
            linger(entry, {});
            break;
        case Head::Ended:
            close(entry);
            break;
        }
    }

    /// Whether a request of the client may have a worker now: within the share of the client and of its networks, or
    /// else one of those kept back when none of them has a request under way.
    bool mayWork(const Groups &groups) const
    {
        bool shared = m_requests < maxWorkers - reservedWorkers;
        bool idle = true;
        for (const auto &[group, shares] : groups) {
            shared = shared && group->second.requests < maxWorkersPerClient * shares;
            idle = idle && group->second.requests == 0;
        }
        return shared || (m_requests < maxWorkers && idle);
    }

    /// A request whose head has come whole: it waits a moment when it may not have a worker now.
    void giveToWorker(Entry &entry)
    {
        if (mayWork(entry.groups))
            return startWork(entry);
        entry.state = State::Waiting;
        watch(entry, 0);
        setTimer(entry, Clock::now() + workerWait);
        m_waiting.push_back(&entry);
    }

    /// The waiting requests that may now have a worker, the oldest first.
    void giveToWaiting()
    {
        for (auto waiting = m_waiting.begin(); waiting != m_waiting.end();) {
            Entry &entry = **waiting;
            if (!mayWork(entry.groups)) {
                ++waiting;
                continue;
            }
            waiting = m_waiting.erase(waiting);
            startWork(entry);
        }
    }

    void refuseWaiting(Entry &entry)
    {
        std::erase(m_waiting, &entry);
        entry.connection->sendAll(busyAnswer);
        linger(entry, lingerTime);
    }

    void startWork(Entry &entry)
    {
        ++m_requests;
        for (const auto &member : entry.groups)
            ++member.group->second.requests;
        entry.state = State::Working;
        entry.last = ++entry.served == maxRequestsPerConnection || m_stopping;
        watch(entry, 0);
        clearTimer(entry);
        const std::scoped_lock lock(m_mutex);
        if (m_idle.empty()) {
            m_jobs.push_back(&entry);
            return;
        }
        Worker &worker = *m_idle.back();
        m_idle.pop_back();
        worker.job = &entry;
        worker.wake.notify_one();
    }

    void work(Worker &self)
    {
        for (;;) {
            Entry *entry = nullptr;
            {
                std::unique_lock lock(m_mutex);
                if (m_jobs.empty() && !self.job && !m_done) {
                    m_idle.push_back(&self);
                    self.wake.wait(lock, [&] { return self.job || m_done; });
                }
                if (!self.job && !m_jobs.empty()) {
                    self.job = m_jobs.front();
                    m_jobs.pop_front();
                }
                if (!self.job)
                    return;
                entry = std::exchange(self.job, nullptr);
            }
            const bool goesOn = m_answer(*entry->connection, entry->last);
            {
                const std::scoped_lock lock(m_mutex);
                m_answered.emplace_back(entry, goesOn);
            }
            const std::uint64_t one = 1;
            static_cast<void>(::write(m_returnEvent, &one, sizeof one));
        }
    }

    void takeBack()
    {
        std::uint64_t count = 0;
        static_cast<void>(::read(m_returnEvent, &count, sizeof count));
        std::vector<std::pair<Entry *, bool>> answered;
        {
            const std::scoped_lock lock(m_mutex);
            answered.swap(m_answered);
        }
        for (const auto &[entry, goesOn] : answered) {
            --m_requests;
            for (const auto &member : entry->groups)
                --member.group->second.requests;
        }
        giveToWaiting(); // Before the connections that come back, whose next requests would pass those that wait.
        for (const auto &[entry, goesOn] : answered) {
            if (!goesOn || m_stopping) {
                const bool stillSending = entry->connection->fellBehind() && !m_stopping;
                linger(*entry, stillSending ? slowBodyTime : lingerTime, !stillSending);
                continue;
            }
            entry->state = State::Reading;
            entry->connection->awaitRequest(idleTime);
            progress(*entry);
        }
    }

    /// Waiting connections close; the requests under way are answered, and their connections then close.
    void stop()
    {
        m_stopping = true;
        ::epoll_ctl(m_poll, EPOLL_CTL_DEL, m_listener, nullptr);
        ::epoll_ctl(m_poll, EPOLL_CTL_DEL, m_stopEvent, nullptr);
        std::vector<Entry *> waiting;
        for (auto &[socket, entry] : m_entries) {
            if (entry.state == State::Reading)
                waiting.push_back(&entry);
            else if (entry.state == State::Lingering)
                entry.lingerEnd = std::min(entry.lingerEnd, Clock::now() + lingerTime);
        }
        for (Entry *entry : waiting)
            close(*entry);
    }

    /// Takes and drops what the client still sends, until it closes, or has sent nothing for `lingerTime`, or `time`
    /// has passed. Without `hangingUp`, the connection stays open both ways until then, for a client that reads no
    /// answer while it sends.
    void linger(Entry &entry, Clock::duration time, bool hangingUp = true)
    {
        if (hangingUp)
            entry.connection->hangUp();
        if (time == Clock::duration::zero())
            return close(entry);
        entry.state = State::Lingering;
        entry.lingerEnd = Clock::now() + time;
        watch(entry, EPOLLIN);
        setTimer(entry, std::min(Clock::now() + lingerTime, entry.lingerEnd));
    }

    void expire()
    {
        const auto now = Clock::now();
        while (!m_timers.empty() && m_timers.begin()->first <= now) {
            Entry &entry = m_entries.at(m_timers.begin()->second);
            if (entry.state == State::Waiting)
                refuseWaiting(entry);
            else
                close(entry);
        }
    }

    void close(Entry &entry)
    {
        if (entry.state == State::Waiting)
            std::erase(m_waiting, &entry);
        watch(entry, 0);
        clearTimer(entry);
        for (const auto &member : entry.groups)
            if (--member.group->second.connections == 0)
                m_clients.erase(std::string(member.group->first)); // Not the key that it destroys.
        m_entries.erase(entry.connection->socket());
    }

    void watch(Entry &entry, std::uint32_t events)
    {
        if (events == entry.watched)
            return;
        epoll_event event{.events = events, .data = {.fd = entry.connection->socket()}};
        const int operation = events == 0 ? EPOLL_CTL_DEL : entry.watched == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
        ::epoll_ctl(m_poll, operation, entry.connection->socket(), &event);
        entry.watched = events;
    }

    void setTimer(Entry &entry, Clock::time_point when)
    {
        clearTimer(entry);
        entry.timer = m_timers.emplace(when, entry.connection->socket());
    }

    void clearTimer(Entry &entry)
    {
        if (entry.timer != m_timers.end())
            m_timers.erase(std::exchange(entry.timer, m_timers.end()));
    }

    int m_listener;
    SSL_CTX *m_tls;
    int m_stopEvent;
    const Answering &m_answer;
    int m_poll;
    int m_returnEvent;
    int m_maxConnections;
    bool m_stopping = false;

    Clients m_clients;
    std::unordered_map<int, Entry> m_entries;
    std::multimap<Clock::time_point, int> m_timers;
    std::uint64_t m_accepted = 0;
    int m_requests = 0;
    std::deque<Entry *> m_waiting; ///< For a worker, the oldest first.

    std::mutex m_mutex;
    /// The last to have finished on top: the fewer threads take turns, the less memory their allocators keep.
    std::vector<Worker *> m_idle;
    std::deque<Entry *> m_jobs; ///< Only until every worker has started.
    std::vector<std::pair<Entry *, bool>> m_answered;
    bool m_done = false;
    std::vector<std::unique_ptr<Worker>> m_workers;
};

} // namespace

void runFront(int listener, SSL_CTX *tls, int stopEvent, const Answering &answer)
{
    Front front(listener, tls, stopEvent, answer);
    front.run();
}

} // namespace server
