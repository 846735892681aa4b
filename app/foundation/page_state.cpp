/*
 * Passes the window's changes on as the page's own; keepAlive() needs both objects held by
 * shared_ptr.
 */
#include "app/foundation/page_state.h"

namespace kavolin {

PageState::PageState(PageContext &context) : m_context(context)
{
    connect(&context, &PageContext::changed, this, &PageState::changed);
}

std::pair<std::shared_ptr<PageContext>, std::shared_ptr<PageState>> PageState::keepAlive()
{
    return {m_context.shared_from_this(), shared_from_this()};
}

} // namespace kavolin
