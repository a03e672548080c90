#pragma once
// The mail composer through a mailto: URL opened by the desktop. Every part is percent-encoded,
// spaces as "%20" rather than "+" (mail clients take "+" literally), so no "+" is left in the URL.

#include <string>
#include <string_view>

#include "engine/net/UrlOpener.h"
#include "game/services/IMailService.h"
#include "kit/di/Deps.h"

namespace game {

class MailService : public IMailService {
public:
    using Inject = kit::di::Deps<engine::UrlOpener&>;
    using Interfaces = kit::di::Interfaces<IMailService>;

    /// urlOpener (not owned) must outlive this.
    explicit MailService(engine::UrlOpener& urlOpener) : _urlOpener(urlOpener) {}

    /// Opens BuildUrl(mail); a refusal of the opener is logged by it.
    void Open(const Mail& mail) override { _urlOpener.Open(BuildUrl(mail)); }

    /// "mailto:" + Escape(Email) + "?subject=" + Escape(Subject) + "&body=" + Escape(Body).
    static std::string BuildUrl(const Mail& mail);
    /// The engine's URL escaping with every "+" then replaced by "%20".
    static std::string Escape(std::string_view text);

private:
    engine::UrlOpener& _urlOpener;
};

}  // namespace game
