// What a host tells the view engine about the application, and the window that it opens for it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

struct AppProject {
    /// The paths stay relative: the base folder lies beside the executable.
    explicit AppProject(const std::filesystem::path &baseFolder)
        : assetsPath(baseFolder / "assets"),
          unicodeDataPath(baseFolder / "icudtl.dat"),
          applicationPath(baseFolder / "app.so")
    {
    }

    std::filesystem::path assetsPath;
    std::filesystem::path unicodeDataPath;
    std::filesystem::path applicationPath;
    std::string entryPoint;
    std::vector<std::string> arguments;
};

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

inline constexpr char dataFolder[] = "data";
inline constexpr char mainWindowTitle[] = "Kavolin (Kavolin)";
inline constexpr Size mainWindowSize{1280, 720};

} // namespace host
