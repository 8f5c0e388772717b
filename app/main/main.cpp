// The game client: an SDL2 window where there is a display, or --headless
// with the scripted player walking the road from start screen into the world.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/client/ClientApp.h"
#include "app/client/ClientOptions.h"

int main(int argc, char** argv) {
    app::ClientOptions options;
    try {
        options = app::ClientOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::OptionsError& e) {
        std::cerr << "client: " << e.what() << "\n" << app::ClientOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::ClientOptions::Usage();
        return 0;
    }
    if (!options.headless && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::cout << "client: no display; running headless" << std::endl;
        options.headless = true;
    }
    app::ClientApp client(options);
    if (!client.Compose()) {
        return 1;
    }
    return client.Run();
}
