/*
 * Passes the command line, less the program name when there is one, to AppMain and exits with its
 * result.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/AppMain.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return app::AppMain(args, app::CreateGame, std::cout, std::cerr);
}
