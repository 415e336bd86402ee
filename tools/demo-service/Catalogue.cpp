/*
 * Holds the fixed demo library and answers lookups on it, by exact id or by the words of a search.
 * Both lookups walk the one constant vector and hand out pointers into it, which callers neither
 * own nor free and which stay valid until the program ends. The strings inside are views of
 * literals, so copying a Video copies no text. Search results keep the order of the table, and the
 * feed's paging by index relies on that order being the same for each request.
 */
#include "Catalogue.h"

#include <algorithm>
#include <utility>

namespace quorlin {

namespace {

// Changes only A to Z and leaves other bytes alone, so multi-byte UTF-8 characters stay whole and
// the result does not depend on the locale. An accented capital therefore matches only itself.
std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return out;
}

// Forty-five entries over the thirteen clips of make-library.sh; every one carries the keyword
// "demo" so that it pages through three feed pages (1, 21, 41). Titles are UTF-8 and include
// the characters a feed must escape.
const std::vector<Video> videos = {
    {"XfxVTN33o2z", "testsrc", "Test Pattern Classic", "demo test pattern classic", 4,
     "2008-01-01T00:00:00.000Z"},
    {"YEPtqRDL5Hh", "testsrc2", "Rock & Roll <Live>", "demo rock roll live music concert", 4,
     "2008-02-08T05:13:00.000Z"},
    {"7pZUrMyLYtv", "smptebars", "SMPTE Colour Bars", "demo bars colour color smpte", 3,
     "2008-03-15T10:26:00.000Z"},
    {"5JzoW9w8Xgi", "smptehdbars", "HD Bars for Beginners", "demo bars hd tutorial", 3,
     "2008-04-22T15:39:00.000Z"},
    {"1u28o5mnQQn", "pal75bars", "PAL 75% Bars", "demo bars pal", 3, "2008-05-01T20:52:00.000Z"},
    {"da2XyeM85gU", "mandelbrot", "Mandelbrot Zoom", "demo fractal mandelbrot zoom math", 5,
     "2008-06-08T01:05:00.000Z"},
    {"rgkhJozghbV", "life", "Game of Life", "demo life cellular automaton conway", 5,
     "2008-07-15T06:18:00.000Z"},
    {"FaGoZ2KIomD", "cellauto", "Rule 110 Explained", "demo cellular automaton rule110 math", 4,
     "2008-08-22T11:31:00.000Z"},
    {"fUNggpn07ZS", "rgbtest", "RGB Test Card", "demo rgb test card", 3,
     "2008-09-01T16:44:00.000Z"},
    {"vBgLTraryHd", "yuvtest", "YUV Ramps", "demo yuv test ramps", 3, "2008-10-08T21:57:00.000Z"},
    {"810Nxg6HfR1", "gradients", "Sunset Gradients", "demo gradients sunset relax", 6,
     "2008-11-15T02:10:00.000Z"},
    {"08MtHukr9Nn", "mptest", "Motion Picture Test", "demo motion test", 4,
     "2008-12-22T07:23:00.000Z"},
    {"BXOxM2Cc3kz", "testsrc", "Cats on a Test Card", "demo cats funny test", 4,
     "2008-01-01T12:36:00.000Z"},
    {"obrKpfOHC3a", "testsrc2", "Two Cats Playing", "demo cats funny playing", 4,
     "2008-02-08T17:49:00.000Z"},
    {"QhEFBnT6Mw7", "smptebars",
     "Caf\xC3"
     "\xA9"
     " Cr\xC3"
     "\xA8"
     "me au Lait",
     "demo cafe coffee french", 3, "2008-03-15T22:02:00.000Z"},
    {"G3X78sb2tt2", "smptehdbars", "Giulia's Garden Tour", "demo garden tour travel", 3,
     "2008-04-22T03:15:00.000Z"},
    {"2s3vDNuJMbq", "pal75bars", "The \"Quoted\" Clip", "demo quotes test", 3,
     "2008-05-01T08:28:00.000Z"},
    {"Tv1O2DXCu5t", "mandelbrot", "Fractal Dreams", "demo fractal mandelbrot dreams relax", 5,
     "2008-06-08T13:41:00.000Z"},
    {"A3IwpQOlaGG", "life", "Life in Green", "demo life green automaton", 5,
     "2008-07-15T18:54:00.000Z"},
    {"XwmX8yHR47T", "midnight", "Bars & Tone at Midnight", "demo bars tone midnight", 30,
     "2008-08-22T23:07:00.000Z"},
    {"tp9DU73o89z", "rgbtest", "Cats vs. Colour Bars", "demo cats bars funny", 3,
     "2008-09-01T04:20:00.000Z"},
    {"pgQpSU8bqLs", "yuvtest", "Quiet Gradients for Study", "demo gradients study relax", 3,
     "2008-10-08T09:33:00.000Z"},
    {"a2Ib08ozcwY", "gradients", "Live at the Test Studio", "demo live music studio", 6,
     "2008-11-15T14:46:00.000Z"},
    {"4rzGIuT7sn9", "mptest", "Weekend Travel Diary", "demo travel diary weekend", 4,
     "2008-12-22T19:59:00.000Z"},
    {"RwGJZ8AWuBw", "testsrc", "Cooking with Pixels", "demo cooking pixels food", 4,
     "2008-01-01T00:12:00.000Z"},
    {"FlE1tEiDgz3", "testsrc2", "Skateboard Tricks 101", "demo skateboard tricks sport", 4,
     "2008-02-08T05:25:00.000Z"},
    {"QNFYtVUS5Rd", "smptebars", "Mountain Bike Trail", "demo bike mountain sport travel", 3,
     "2008-03-15T10:38:00.000Z"},
    {"V3XuchSoN5l", "smptehdbars", "Rainy Day Jazz", "demo jazz music rain relax", 3,
     "2008-04-22T15:51:00.000Z"},
    {"ogNyG6WJPg9", "pal75bars", "Learn Guitar Chords", "demo guitar music tutorial", 3,
     "2008-05-01T20:04:00.000Z"},
    {"ENUWGGAV4OL", "mandelbrot", "Retro Game Speedrun", "demo games retro speedrun", 5,
     "2008-06-08T01:17:00.000Z"},
    {"5IpAM5DHvKG", "life", "Ocean Waves 10 Hours", "demo ocean waves relax", 5,
     "2008-07-15T06:30:00.000Z"},
    {"BrCbw6TeB7t", "cellauto", "Paper Plane Contest", "demo paper plane contest", 4,
     "2008-08-22T11:43:00.000Z"},
    {"6A7XADFzF9X", "rgbtest", "How to Tie a Knot", "demo knot tutorial howto", 3,
     "2008-09-01T16:56:00.000Z"},
    {"6LuXzw6zM1z", "yuvtest", "Street Food Market", "demo food street market travel", 3,
     "2008-10-08T21:09:00.000Z"},
    {"OSXatjQ8FQP", "gradients", "Drone Over the City", "demo drone city aerial", 6,
     "2008-11-15T02:22:00.000Z"},
    {"mNTRt0lEQNb", "mptest", "Birthday Surprise", "demo birthday party family", 4,
     "2008-12-22T07:35:00.000Z"},
    {"2C2EQsDJMwd", "testsrc", "Chess Opening Traps", "demo chess games tutorial", 4,
     "2008-01-01T12:48:00.000Z"},
    {"RvrGdKMckAd", "testsrc2", "Yoga for Mornings", "demo yoga morning sport", 4,
     "2008-02-08T17:01:00.000Z"},
    {"azrGB8qjJl3", "smptebars", "Puppy Meets Cats", "demo cats puppy funny", 3,
     "2008-03-15T22:14:00.000Z"},
    {"gsS80e7DcfI", "smptehdbars", "Science Fair Volcano", "demo science volcano school", 3,
     "2008-04-22T03:27:00.000Z"},
    {"hu76ZU07KHA", "pal75bars", "Night Sky Timelapse", "demo sky night timelapse", 3,
     "2008-05-01T08:40:00.000Z"},
    {"DgAH1B3r6tT", "mandelbrot", "Origami Crane Steps", "demo origami paper tutorial", 5,
     "2008-06-08T13:53:00.000Z"},
    {"Bdrh4ZHJNG9", "life", "Snow Day Sledding", "demo snow winter family", 5,
     "2008-07-15T18:06:00.000Z"},
    {"iilezAEE0Nu", "cellauto", "Robot Dance Battle", "demo robot dance music", 4,
     "2008-08-22T23:19:00.000Z"},
    {"vfvvFUA5ZGI", "rgbtest", "Final Credits Roll", "demo credits ending test", 3,
     "2008-09-01T04:32:00.000Z"},
};

} // namespace

// The reference is to the table itself, not a copy. The table is filled during static
// initialisation, so another file's static initialiser must not rely on it. demoMakerPage() takes
// the first entry, so the table must not become empty.
const std::vector<Video>& catalogue()
{
    return videos;
}

// Compares ids exactly, case included, and returns null when none matches. No entry has an empty
// id, so an empty argument gives null too, which the handlers in Routes.cpp rely on when an
// address carries no id.
const Video* findVideo(std::string_view id)
{
    for (const Video& video : videos) {
        if (video.id == id)
            return &video;
    }
    return nullptr;
}

// Splits the keyword into lower-case words, then keeps the videos that contain all of them, in any
// order. "Cats FUNNY" becomes "cats" and "funny" and finds four videos. Words match as parts of
// longer ones, so "car" finds "RGB Test Card".
std::vector<const Video*> matchingVideos(std::string_view keyword)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : keyword) {
        // Blanks and control characters separate words. Without the cast, a platform with signed
        // char would see UTF-8 bytes from 0x80 up as negative numbers and split a word such as
        // "café" at its accented letter.
        if (static_cast<unsigned char>(c) <= 32) {
            // Leading or repeated blanks leave word empty, and skipping those keeps empty words
            // out of the list. std::exchange moves the finished word out and leaves an empty one
            // for the next characters.
            if (!word.empty())
                words.push_back(lowerAscii(std::exchange(word, {})));
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to end it, so it is added here.
    if (!word.empty())
        words.push_back(lowerAscii(word));

    std::vector<const Video*> found;
    for (const Video& video : catalogue()) {
        // The blank between title and keywords stops a word from matching across the seam: "Rule
        // 110 Explained" followed directly by "demo" would contain "eddemo". Both sides are
        // lower-cased, the words above and the text here.
        const std::string haystack =
            lowerAscii(std::string(video.title) + " " + std::string(video.keywords));
        // std::all_of is true for an empty range, so a keyword of nothing but blanks returns all
        // 45 videos without a special case.
        if (std::all_of(words.begin(), words.end(), [&](const std::string& w) {
                return haystack.find(w) != std::string::npos;
            }))
            found.push_back(&video);
    }
    return found;
}

} // namespace quorlin
