#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace quorlin {

// Where a disc was left: the title, the place in it and the tracks chosen.
struct DiscPlace
{
    int title = 0;
    double seconds = 0;
    int audio = 0;     // mpv's track id; 0: the disc's default
    int subtitle = -1; // mpv's track id; 0: none; -1: the disc's default

    bool operator==(const DiscPlace&) const = default;
};

// The places of the last few discs played, newest first, kept in a small file of their own (one
// line per disc: its id, title, seconds, audio and subtitle track) so that a disc started in a
// later run resumes where it was left. Without a file it keeps them for this run only. A line
// the program cannot read is left out, as a disc never seen.
class DiscResume
{
  public:
    // How many discs are kept: the oldest beyond these is forgotten.
    static constexpr int KeptDiscs = 10;

    explicit DiscResume(QString file = {});

    std::optional<DiscPlace> find(const QByteArray& disc) const;
    // Makes the disc the newest and writes the file; a file that cannot be written is said on
    // stderr once, and the places are kept for this run.
    void remember(const QByteArray& disc, const DiscPlace& place);

  private:
    void read();
    void write();

    QString file_;
    std::vector<std::pair<QByteArray, DiscPlace>> places_;
    bool writeFailureSaid_ = false;
};

} // namespace quorlin
