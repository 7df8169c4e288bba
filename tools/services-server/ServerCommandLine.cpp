#include "tools/services-server/ServerCommandLine.h"

#include <charconv>

namespace tools {

const char* ServerCommandLine::Usage() {
    return "usage: services-server [--port N] [--token TEXT] [--config FILE] [--db FILE]\n"
           "                       [--geo-country CODE] [--geo-city NAME]\n"
           "Listens on 127.0.0.1; --port 0 (the default) picks a free port. Prints the address it listens "
           "on.\n";
}

ServerCommandLine ServerCommandLine::Parse(const std::vector<std::string>& args) {
    ServerCommandLine out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            out.ShowHelp = true;
            continue;
        }
        std::string* target = nullptr;
        if (name == "--token") {
            target = &out.Settings.Token;
        } else if (name == "--config") {
            target = &out.Settings.ConfigDocumentPath;
        } else if (name == "--db") {
            target = &out.Settings.DatabasePath;
        } else if (name == "--geo-country") {
            target = &out.Settings.GeoCountryCode;
        } else if (name == "--geo-city") {
            target = &out.Settings.GeoCity;
        } else if (name != "--port") {
            out.Error = "unknown option " + name;
            return out;
        }
        if (i + 1 >= args.size()) {
            out.Error = name + " needs a value";
            return out;
        }
        const std::string& value = args[++i];
        if (target) {
            *target = value;
            continue;
        }
        int port = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
        if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
            out.Error = "--port needs a number from 0 to 65535, not " + value;
            return out;
        }
        out.Settings.Port = port;
    }
    if (out.Settings.Token.empty()) {
        out.Error = "--token must not be empty";
    }
    return out;
}

}  // namespace tools
