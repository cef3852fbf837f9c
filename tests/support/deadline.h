// For a test step that could block for good (opening a FIFO, say): past the deadline the
// process is killed by SIGALRM, so a regression fails the test instead of hanging the run.
#pragma once
#include <unistd.h>

class Deadline {
public:
    explicit Deadline(unsigned seconds) { alarm(seconds); }
    ~Deadline() { alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};
