// The requests under /api/v1: who may make them, and what each one does.
#pragma once

#include "server/accounts/accounts.h"
#include "server/http/call.h"
#include "server/http/forwarded.h"
#include "server/http/memory_budget.h"
#include "server/releases/releases.h"
#include "server/store/inbox.h"

namespace server {

class Api {
public:
    /// Links begin with `publicUrl`; without one, with `scheme` and Call::serverAddress(). A login comes from where
    /// `proxies` say.
    Api(Store &store, std::string publicUrl, std::string scheme, TrustedProxies proxies);

    void answer(Call &call);

    /// Whether the request may send its body; otherwise its refusal is the reply.
    bool admits(Call &call);

    static void refuse(Call &call, const Refusal &refusal);
    static std::string refusalBody(const Refusal &refusal);

private:
    /// What routing has found out.
    struct Caller {
        std::int64_t userId = 0;
        std::string argument; ///< What stood for the * in the route's path.
    };

    /// False when the request is refused.
    bool handle(Call &call, bool answering);

    /// Finds the request's handler, lets the caller in and looks at the body's announced length; then, when
    /// `answering`, runs the handler.
    void route(Call &call, bool answering);

    void version(Call &call, const Caller &caller);
    void package(Call &call, const Caller &caller);
    void login(Call &call, const Caller &caller);
    void logout(Call &call, const Caller &caller);
    void validate(Call &call, const Caller &caller);
    void telemetry(Call &call, const Caller &caller);
    void importBackup(Call &call, const Caller &caller);
    void supportTicket(Call &call, const Caller &caller);

    Accounts m_accounts;
    Releases m_releases;
    Inbox m_inbox;
    Gate m_validating{8}; ///< A request takes some ten times its size in memory.
    MemoryBudget m_memory{1024 * megabyte, 256 * megabyte};
    std::string m_publicUrl;
    std::string m_scheme;
    TrustedProxies m_proxies;
};

} // namespace server
