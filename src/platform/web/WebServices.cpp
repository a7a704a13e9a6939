/*
 * Gives the engine its region currencies, reminders and clipboard out of the browser's JavaScript.
 * Calls go down through the EM_JS functions, which pass text as C strings; the page's timer comes
 * back up through an exported C function, which finds the live notification service by a
 * file-level pointer. Clipboard reads finish after the call that asked for them, so the game is
 * answered from a stored text.
 */
#include "platform/web/WebServices.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/WallClock.h"
#include "platform/SystemServices.h"

// One line per region: culture, ISO code, symbol, separated by tabs. The regions are the ones
// with a currency of their own that Intl knows; the symbol is as the page's language writes it
// ("$" for USD in English, "US$" elsewhere), the way a player of that language reads prices.
EM_JS(char*, brontavo_web_regions, (), {
    const regions = ("US GB DE FR IT ES NL BE AT IE FI PT GR CH SE NO DK PL CZ HU RO BG HR IS JP CN KR IN ID TH " +
                     "VN MY SG PH HK TW AU NZ CA MX BR AR CL CO PE ZA NG EG MA KE TR IL SA AE QA RU UA KZ PK BD")
                        .split(" ");
    const currencies = {US: "USD", GB: "GBP", DE: "EUR", FR: "EUR", IT: "EUR", ES: "EUR", NL: "EUR", BE: "EUR",
        AT: "EUR", IE: "EUR", FI: "EUR", PT: "EUR", GR: "EUR", HR: "EUR", CH: "CHF", SE: "SEK", NO: "NOK",
        DK: "DKK", PL: "PLN", CZ: "CZK", HU: "HUF", RO: "RON", BG: "BGN", IS: "ISK", JP: "JPY", CN: "CNY",
        KR: "KRW", IN: "INR", ID: "IDR", TH: "THB", VN: "VND", MY: "MYR", SG: "SGD", PH: "PHP", HK: "HKD",
        TW: "TWD", AU: "AUD", NZ: "NZD", CA: "CAD", MX: "MXN", BR: "BRL", AR: "ARS", CL: "CLP", CO: "COP",
        PE: "PEN", ZA: "ZAR", NG: "NGN", EG: "EGP", MA: "MAD", KE: "KES", TR: "TRY", IL: "ILS", SA: "SAR",
        AE: "AED", QA: "QAR", RU: "RUB", UA: "UAH", KZ: "KZT", PK: "PKR", BD: "BDT"};
    const language = (navigator.language || "en").split("-")[0];
    let out = "";
    for (const region of regions) {
        // A region added to the list needs a currency in the table too: without one the code is
        // undefined, Intl throws, and the line carries the word "undefined" as code and symbol.
        const code = currencies[region];
        // The ISO code stands in as the symbol when Intl throws or returns no currency part.
        let symbol = code;
        try {
            const parts = new Intl.NumberFormat(language + "-" + region, {style: "currency", currency: code})
                              .formatToParts(1);
            const part = parts.find(p => p.type === "currency");
            if (part) symbol = part.value;
        } catch (e) {
        }
        // On an "en-GB" page the language is "en", so Germany's line holds "en_DE", "EUR" and "€".
        out += language + "_" + region + "\t" + code + "\t" + symbol + "\n";
    }
    return stringToNewUTF8(out);
});


EM_JS(void, brontavo_web_notify, (const char* title, const char* body), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return;
    try {
        // Some mobile browsers throw here because they allow notifications only from a service
        // worker; the catch turns that into a warning.
        new Notification(UTF8ToString(title), {body: UTF8ToString(body)});
    } catch (e) {
        console.warn("cannot show a reminder: " + e);
    }
});


// Asks only while the player has not decided: a granted or denied permission is left as it is.
EM_JS(void, brontavo_web_ask_notifications, (), {
    if (typeof Notification !== "undefined" && Notification.permission === "default")
        Notification.requestPermission().catch(() => {});
});


// The page's timer: browsers still run it in a hidden tab (at most once a minute).
EM_JS(void, brontavo_web_start_notification_timer, (), {
    setInterval(() => Module["_brontavo_web_notifications_due"](), 30000);
});


// The text is copied out first because the browser's write ends after this call returns, when the
// pointer may no longer be valid.
EM_JS(void, brontavo_web_write_clipboard, (const char* text), {
    const value = UTF8ToString(text);
    Module.brontavoClipboard = value;
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(value).catch(e => console.warn("cannot copy to the clipboard: " + e));
});


EM_JS(void, brontavo_web_read_clipboard, (), {
    if (Module.brontavoReadClipboard) Module.brontavoReadClipboard();
});


namespace platform {
namespace {

std::int64_t Now() { return static_cast<std::int64_t>(engine::SystemWallClock().NowSeconds()); }

// The timer's C entry point has no object to call, so it reaches the service through this; null
// while there is none.
WebNotifications* notifications = nullptr;

}  // namespace

std::vector<engine::RegionCurrency> WebLocaleData::SpecificCultureRegions() const {
    // stringToNewUTF8 allocates with malloc, so the text must go back through free, not delete.
    std::unique_ptr<char, void (*)(void*)> text(brontavo_web_regions(), std::free);
    std::vector<engine::RegionCurrency> out;
    std::string all = text ? text.get() : "";
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        start = end + 1;
        const std::size_t a = line.find('\t');
        // Without a first tab, b becomes npos as well, so the one check below covers both missing
        // tabs.
        const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        // For "en_DE", "EUR", "€" the tabs are at 5 and 9: the code is the 3 characters from 6,
        // the symbol everything from 10.
        out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return out;
}

WebNotifications::WebNotifications() {
    notifications = this;
    brontavo_web_start_notification_timer();
}

WebNotifications::~WebNotifications() {
    // A newer service may have taken the pointer over already; destroying the older one must not
    // cut it off.
    if (notifications == this) notifications = nullptr;
}

void WebNotifications::RequestAuthorization() { brontavo_web_ask_notifications(); }

void WebNotifications::Schedule(const engine::LocalNotification& notification) {
    schedule_.Schedule(notification, Now());
}

void WebNotifications::Cancel(const std::string& identifier) { schedule_.Cancel(identifier); }

std::vector<engine::PendingNotification> WebNotifications::Pending() const { return schedule_.pending(); }

void WebNotifications::Restore(const engine::PendingNotification& pending) { schedule_.Restore(pending, Now()); }

void WebNotifications::ShowDue() {
    for (const auto& p : schedule_.TakeDue(Now()))
        brontavo_web_notify(p.notification.title.c_str(), p.notification.body.c_str());
}

std::string WebClipboard::GetText() {
    brontavo_web_read_clipboard();  // for the next ask: the answer comes after this one
    return text_;
}

// The stored text is set first, so GetText() returns it even if the browser refuses the write.
void WebClipboard::SetText(const std::string& text) {
    text_ = text;
    brontavo_web_write_clipboard(text.c_str());
}

std::unique_ptr<engine::LocaleData> MakeLocaleData() { return std::make_unique<WebLocaleData>(); }

std::unique_ptr<engine::NotificationService> MakeSystemNotifications() {
    return std::make_unique<WebNotifications>();
}

}  // namespace platform

// The page's timer calls this by its exported name and keeps running after the service is
// destroyed, hence the null check.
extern "C" EMSCRIPTEN_KEEPALIVE void brontavo_web_notifications_due() {
    if (platform::notifications) platform::notifications->ShowDue();
}
