/*
 * Keeps a short list of disc places in memory, newest first, and mirrors it in a text file. The
 * constructor loads the file once; after that find answers from memory, and remember moves a disc
 * to the front and rewrites the whole file when something changed.
 */
#include "DiscResume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorlin {

namespace {

constexpr int FieldsPerLine = 5;
// Ten lines take some hundred bytes: what lies beyond this is no file of ours.
constexpr qint64 MaxFileBytes = 64 * 1024;
constexpr qint64 MaxLineBytes = 1024;

std::optional<std::pair<QByteArray, DiscPlace>> parseLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() != FieldsPerLine || fields[0].isEmpty())
        return std::nullopt;
    // A failed conversion yields 0, which is also a valid value, so each field needs its own flag
    // to tell the two apart.
    bool ok[4] = {};
    DiscPlace place{fields[1].toInt(&ok[0]), fields[2].toDouble(&ok[1]), fields[3].toInt(&ok[2]),
                    fields[4].toInt(&ok[3])};
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool good) { return good; }) ||
        place.title < 0 || !std::isfinite(place.seconds) || place.seconds < 0 || place.audio < 0 ||
        place.subtitle < -1)
        return std::nullopt;
    return std::pair{fields[0], place};
}

} // namespace

DiscResume::DiscResume(QString file) : file_(std::move(file))
{
    read();
}

std::optional<DiscPlace> DiscResume::find(const QByteArray& disc) const
{
    const auto found = std::find_if(places_.begin(), places_.end(),
                                    [&](const auto& entry) { return entry.first == disc; });
    if (found == places_.end())
        return std::nullopt;
    return found->second;
}

void DiscResume::remember(const QByteArray& disc, const DiscPlace& place)
{
    if (disc.isEmpty())
        return;
    const auto found = std::find_if(places_.begin(), places_.end(),
                                    [&](const auto& entry) { return entry.first == disc; });
    // The newest disc at an unchanged place needs no new write.
    if (found != places_.end() && found == places_.begin() && found->second == place)
        return;
    // The old entry goes first, so that a disc is listed once and does not count twice towards the
    // limit.
    if (found != places_.end())
        places_.erase(found);
    places_.insert(places_.begin(), {disc, place});
    if (places_.size() > std::size_t(KeptDiscs))
        places_.resize(KeptDiscs);
    write();
}

void DiscResume::read()
{
    if (file_.isEmpty())
        return;
    // A regular file only: opening a FIFO left there would wait for a writer.
    if (!QFileInfo(file_).isFile())
        return;
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd() && file.pos() < MaxFileBytes && places_.size() < std::size_t(KeptDiscs)) {
        // The file runs newest first, so of two lines for one disc the first one counts.
        if (auto entry = parseLine(file.readLine(MaxLineBytes)); entry && !find(entry->first))
            places_.push_back(std::move(*entry));
    }
}

void DiscResume::write()
{
    if (file_.isEmpty())
        return;
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSaveFile file(file_);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QTextStream out(&file);
        // Seconds keep three decimals: 12.34567 is written as 12.346.
        for (const auto& [disc, place] : places_)
            out << disc << ' ' << place.title << ' ' << QString::number(place.seconds, 'f', 3)
                << ' ' << place.audio << ' ' << place.subtitle << '\n';
        // The stream buffers its text; without the flush, commit could put an incomplete file in
        // place.
        out.flush();
        written = file.commit();
    }
    // The flag is touched only after a failure, so the first one is printed and later ones stay
    // silent.
    if (!written && !std::exchange(writeFailureSaid_, true))
        std::fprintf(stderr, "quorlin-player: cannot keep the discs' places in %s: %s\n",
                     qPrintable(file_), qPrintable(file.errorString()));
}

} // namespace quorlin
