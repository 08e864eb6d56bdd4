#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/game_fixture.h"

namespace {

// The window build of the game as a player runs it (a dummy video driver, no sound), its stderr read
// line by line as it plays.
class WindowedGame {
  public:
    explicit WindowedGame(const std::string& saveDir) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::string exe = std::string(IRONHAIL_BINARY_DIR) + "/ironhail";
            execl(exe.c_str(), exe.c_str(), "--assets", IRONHAIL_TEST_ASSETS, "--save-dir", saveDir.c_str(),
                  "--stage", "2", "--autoplay", "--seed", "5", "--mute", "--verbose",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        fd_ = fds[0];
    }
    ~WindowedGame() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    bool started() const { return pid_ > 0 && fd_ >= 0; }
    // The next line, or false at the end of the output (or when the game says nothing for a minute).
    bool nextLine(std::string& line) {
        line.clear();
        for (;;) {
            size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0) return false;
            char chunk[4096];
            ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, size_t(n));
        }
    }
    // Sends the signal and waits for the exit; the exit status.
    int stop(int signal) {
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

  private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool reaped_ = false;
    std::string buffer_;
};

int numberAfter(const std::string& line, const std::string& prefix) {
    size_t at = line.find(prefix);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + prefix.size());
}

class E2EDesktopQuit : public ih_test::GameWorld {};

// A game killed by SIGTERM or SIGINT (the session ending, Ctrl+C) keeps the coins it had picked up, as
// closing its window does.
TEST_F(E2EDesktopQuit, ASignalledGameLeavesItsCoinsOnDisk) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        PlayerInfoData* p = profile();
        ASSERT_NE(p, nullptr);
        p->m_Money = 100;
        p->SaveMoney();
        eng::UserDefaults::shared().flush();
        // The folder belongs to one process at a time: this one lets go while the game runs.
        eng::UserDefaults::reopenShared();

        WindowedGame game(save_.path());
        ASSERT_TRUE(game.started());
        std::string line, all;
        int playing = -1;
        // Coins picked up in a game stay out of the save until it ends: wait for some.
        while (game.nextLine(line)) {
            all += line + "\n";
            int coins = numberAfter(line, "Coins: ");
            if (coins > 100) {
                playing = coins;
                break;
            }
        }
        ASSERT_GT(playing, 100) << all;
        int status = game.stop(sig);
        int kept = -1;
        while (game.nextLine(line)) {
            all += line + "\n";
            if (int k = numberAfter(line, "Quit: "); k >= 0) kept = k;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << all;
        EXPECT_GE(kept, playing) << all;

        eng::UserDefaults::reopenShared();
        PlayerInfoData saved;
        saved.Load();
        EXPECT_EQ(int(saved.m_Money), kept) << "the save holds what the game had when it was stopped";
    }
}

}  // namespace
