#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quorlin {

// Searches whose feeds the demo service and the feed bridge (over the stand-in PeerTube
// instance) must both give in a shape the player reads, with the titles the player then shows
// from each, in feed order, in UTF-8. Found by running both services.
struct FeedCase
{
    const char* what;
    std::string keyword; // as typed, in UTF-8; sent as the player encodes it
    std::vector<std::string> demoServiceTitles;
    std::vector<std::string> bridgeTitles;
};

inline void PrintTo(const FeedCase& c, std::ostream* out)
{
    *out << c.what;
}

inline const std::vector<FeedCase>& feedCases()
{
    static const std::vector<FeedCase> cases = {
        {"a plain keyword",
         "night",
         {"Bars & Tone at Midnight", "Night Sky Timelapse"},
         {"\u041d\u043e\u0447\u043d\u043e\u0439 \u043f\u043e\u0435\u0437\u0434",
          "\u6771\u4eac\u306e\u591c\u666f"}},
        // The player leaves "&" unencoded in the keyword.
        {"rock & roll",
         "rock & roll",
         {"Rock & Roll <Live>"},
         {"Rock & Roll <Live> \"quoted\" 'single' ]]>"}},
        {"quotes",
         "quoted",
         {"The \"Quoted\" Clip"},
         {"Rock & Roll <Live> \"quoted\" 'single' ]]>"}},
        // Both stand in the keyword, which each feed's own title repeats. The instance's "Bell"
        // title holds both and U+0007; XML can carry neither of the last two.
        {"]]> and U+FFFF", "]]> \uffff", {}, {"Bell rings twice ]]>"}},
        // The instance lists "No picture yet" without a thumbnail: the bridge leaves it out.
        {"an entry without a thumbnail", "picture", {"Motion Picture Test"}, {}},
    };
    return cases;
}

} // namespace quorlin
