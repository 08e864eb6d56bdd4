#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/engine/storage/temp_dir.h"

namespace ih_test {

struct RunOutcome {
    int code = -1;  // the exit code, -1 when the program died of a signal
    std::string out;
    std::string err;
};

// Runs the game executable with the test assets and the given arguments; stdout and stderr kept apart.
inline RunOutcome runIronhail(const std::string& args, const TempDir& dir, const std::string& env = "") {
    std::string errFile = dir.file("stderr.txt");
    std::string cmd = env + " " + std::string(IRONHAIL_BINARY_DIR) + "/ironhail --assets " +
                      IRONHAIL_TEST_ASSETS + " " + args + " 2>" + errFile;
    RunOutcome o;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return o;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) o.out.append(buf, n);
    int status = pclose(p);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    std::ostringstream text;
    text << e.rdbuf();
    o.err = text.str();
    return o;
}

// The fields of the result line ("result: state=... stage=..."), empty when there is none.
inline std::map<std::string, std::string> resultFields(const std::string& out) {
    std::map<std::string, std::string> fields;
    size_t at = out.rfind("result: ");
    if (at == std::string::npos) return fields;
    std::istringstream words(out.substr(at + 8, out.find('\n', at) - at - 8));
    for (std::string w; words >> w;) {
        size_t eq = w.find('=');
        if (eq != std::string::npos) fields[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return fields;
}

}  // namespace ih_test
