#include "game/services/MailService.h"

#include "engine/net/Url.h"

namespace game {

std::string MailService::BuildUrl(const Mail& mail) {
    return "mailto:" + Escape(mail.Email) + "?subject=" + Escape(mail.Subject) +
           "&body=" + Escape(mail.Body);
}

std::string MailService::Escape(std::string_view text) {
    // The engine writes a space as "+" and a real plus as "%2B", so every "+" here is a space.
    const std::string escaped = engine::EscapeUrl(text);
    std::string out;
    out.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace game
