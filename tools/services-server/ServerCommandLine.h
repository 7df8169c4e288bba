#pragma once

#include <string>
#include <vector>

#include "tools/services-server/ServerSettings.h"

namespace tools {

// Command line of the services-server program:
//   --port N  --token TEXT  --config FILE  --db FILE  --geo-country CODE  --geo-city NAME
struct ServerCommandLine {
    ServerSettings Settings;
    bool ShowHelp = false;
    std::string Error;  // not empty: the arguments were refused, for this reason

    static ServerCommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace tools
