/*
 * Turns the argument list into an EngineOptions in one pass from left to right, leaving the
 * defaults for options not given. Parsing ends at the first argument that cannot be used, and what
 * was read before it is dropped. When an option is repeated, its last value stays.
 */
#include "app/Options.h"

#include <charconv>

namespace app {

namespace {
// The whole text must be the number: "12x" parses as 12 but stops before the end and is refused.
// Empty text, a leading space or plus sign, and a value too large for T fail in from_chars.
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}
}  // namespace

const char* Usage() {
    return "usage: pelloquin [--headless] [--frames N] [--seed S] [--data-dir DIR] [--screenshot FILE.png] "
           "[--draw-every-frame] [--bridge] [--autoplay] [--scene NAME]\n"
           "  --headless        no window: fixed 1/60 s steps, nothing drawn but a screenshot\n"
           "  --frames N        run N frames and exit\n"
           "  --seed S          seed of the random source (reproducible runs)\n"
           "  --data-dir DIR    the player's data folder (default $XDG_DATA_HOME/pelloquin)\n"
           "  --screenshot F    write a PNG of the last frame to F\n"
           "  --draw-every-frame  draw each frame, changed or not (off-screen when headless)\n"
           "  --bridge          open the automation bridge on loopback for a local test driver\n"
           "  --autoplay        the self-play bot plays the game (development and benchmarks)\n"
           "  --scene NAME      boot into another scene file (development)\n";
}

std::optional<engine::EngineOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    engine::EngineOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The next
        // argument is taken as it stands, even if it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--bridge") o.bridge = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--draw-every-frame") o.drawEveryFrame = true;
        else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) {
                // A missing value has already been reported by value(), and that text is kept.
                // This works only if error is empty on entry.
                if (error.empty()) error = "--frames takes a count of frames";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) {
                if (error.empty()) error = "--seed takes a non-negative integer";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.bootScene)) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            // Help leaves by the failure path, and the caller tells it apart by this exact word.
            error = "help";
            return std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
