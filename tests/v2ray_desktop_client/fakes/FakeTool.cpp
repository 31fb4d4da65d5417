// One small program that plays every outside executable the core controller runs. Its name decides its
// part (xray, sing-box, reg, netsh, setx, powershell). Every call is appended to the file named by
// FAKE_TOOL_LOG as one JSON line: tool, arguments, working folder, ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS, pid, and
// the content and rights of the configuration file given with "-c".
// Canned answers and cues come from files beside the executable ("sing-box.long-error-lines": error output with
// lines past any cap).
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

fs::path folder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string readText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void record(const std::string& tool, int argc, char** argv) {
    const char* log = std::getenv("FAKE_TOOL_LOG");
    if (!log)
        return;
    nlohmann::json call;
    call["tool"] = tool;
    call["args"] = nlohmann::json::array();
    for (int i = 1; i < argc; ++i)
        call["args"].push_back(argv[i]);
    call["cwd"] = fs::current_path().string();
    const char* special = std::getenv("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS");
    call["special"] = special ? nlohmann::json(special) : nlohmann::json();
    call["pid"] = getpid();
    // What a core was given to read, and with which rights, as it was when the core started.
    if (argc > 3 && std::string(argv[2]) == "-c" && fs::exists(argv[3])) {
        call["config"] = readText(argv[3]);
        call["mode"] = static_cast<int>(fs::status(argv[3]).permissions() & fs::perms::mask);
    }
    call["ms"] =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::ofstream(log, std::ios::app) << call.dump() << '\n';
}

[[noreturn]] void stayUp() {
    while (true)
        pause();
}

int xray(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "run") {
        std::printf("xray up\n");
        std::fflush(stdout);
        const fs::path exitAfter = folder() / "xray.exit-after-ms";
        if (fs::exists(exitAfter)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(readText(exitAfter))));
            return 3;
        }
        stayUp();
    }
    std::fprintf(stderr, "xray: unknown command\n");
    return 1;
}

int singBox() {
    std::printf("sing-box up\n");
    std::fflush(stdout);
    std::fprintf(stderr, "WARN first warning\nWARN second ");
    std::fflush(stderr);
    std::fprintf(stderr, "warning\n");
    std::fflush(stderr);
    if (fs::exists(folder() / "sing-box.long-error-lines")) {
        // A line far past any cap, one after it, then a line that never ends.
        std::fputs((std::string(1 << 20, 'x') + "\nWARN after the long line\n").c_str(), stderr);
        const std::string piece(16 * 1024, 'y');
        while (true) {
            std::fputs(piece.c_str(), stderr);
            std::fflush(stderr);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    stayUp();
}

} // namespace

int main(int argc, char** argv) {
    const std::string tool = fs::path(argv[0]).filename().string();
    record(tool, argc, argv);
    if (tool == "xray")
        return xray(argc, argv);
    if (tool == "sing-box")
        return singBox();
    return 0; // reg, netsh, setx, powershell: recording the call is all
}
