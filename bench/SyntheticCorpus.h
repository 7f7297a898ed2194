// SPDX-License-Identifier: GPL-3.0-or-later
// Synthetic guides and catalogues for the benchmarks: deterministic by seed, no Qt, no files.
// The guides use the same element vocabulary as the shipped ones so that the converter,
// the contents builder and the page see realistic tag densities; the catalogues mix
// leading articles, accented letters and authors of every shape the sort keys care about.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bl::bench {

namespace detail {

// Our own generator: std::mt19937 is portable, but the standard distributions are not,
// and the same seed must give the same bytes on every machine.
class Rng {
public:
    // The seed is widened to 64 bits and multiplied by an odd constant, which maps different seeds
    // to different states; the exclusive or keeps seed 0 from starting at a zero state.
    explicit Rng(unsigned seed) : m_state(0x9E3779B97F4A7C15ull ^ (uint64_t(seed) * 0xD1B54A32D192ED03ull)) {}
    // SplitMix64: the state only steps by a fixed odd constant while the shifts and
    // multiplications scramble a copy of it, so the generator passes through all 2^64 states
    // before it repeats. Changing a constant or a shift changes the generated texts, and with them
    // the sizes being measured.
    uint64_t next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); n > 0.
    size_t below(size_t n) { return size_t(next() % n); }
    // Uniform in [lo, hi].
    size_t between(size_t lo, size_t hi) { return lo + below(hi - lo + 1); }
    // below(100) gives 0 to 99, so chance(6) holds for the six values 0 to 5, chance(0) never
    // holds and chance(100) always does. Each call uses up one number whatever the answer.
    bool chance(unsigned percent) { return below(100) < percent; }
    template <typename T, size_t N> const T& pick(const T (&arr)[N]) { return arr[below(N)]; }

private:
    // The generator's whole state. The helpers take the Rng by reference so that each carries on
    // where the last one stopped; a copy would hand out the same numbers again.
    uint64_t m_state;
};

// Entries go into the markup as they stand, so they must already be escaped, like the ampersand
// here, and in UTF-8. A hex escape swallows every hex digit after it, which is why one word is
// split into two literals: joined, its "ade" would become part of the escape. Adding or removing
// an entry changes what a given seed picks.
inline const char* const kWords[] = {
    "the",
    "of",
    "and",
    "to",
    "in",
    "a",
    "his",
    "her",
    "that",
    "with",
    "as",
    "for",
    "was",
    "is",
    "harbour",
    "lamp",
    "dusk",
    "gate",
    "river",
    "winter",
    "letter",
    "promise",
    "silence",
    "garden",
    "father",
    "mother",
    "sister",
    "brother",
    "village",
    "city",
    "journey",
    "memory",
    "shadow",
    "honour",
    "betrayal",
    "fortune",
    "house",
    "window",
    "storm",
    "voice",
    "crown",
    "island",
    "narrator",
    "chapter",
    "novel",
    "scene",
    "character",
    "theme",
    "symbol",
    "motif",
    "reader",
    "quietly",
    "slowly",
    "never",
    "always",
    "finally",
    "suddenly",
    "perhaps",
    "together",
    "believes",
    "remembers",
    "refuses",
    "returns",
    "discovers",
    "writes",
    "leaves",
    "loses",
    "bitter",
    "gentle",
    "proud",
    "hidden",
    "broken",
    "ancient",
    "restless",
    "faithful",
    "caf\xC3\xA9",
    "na\xC3\xAFve",
    "r\xC3\xB4le",
    "fa\xC3\xA7"
    "ade",
    "\xC3\xA9lite",
    "don\xE2\x80\x99t",
    "she\xE2\x80\x99s",
    "world\xE2\x80\x99s",
    "&amp;",
    "Mr.\xC2\xA0Hale",
};

inline const char* const kNames[] = {
    "Elinor", "Tobias", "Mara",  "Quentin", "Ysolde",   "Bram",  "Celeste", "Dorian", "Ines",
    "Jasper", "Lucian", "Odile", "Perrin",  "Rosalind", "Silas", "Thea",    "Ulric",  "Wren",
};

// Some entries start with a two-byte letter or a lower-case particle, so the last word of a name
// is not simply its surname. The literal split before "Dowd" keeps the D, a hex digit, out of the
// escape.
inline const char* const kSurnames[] = {
    "Ollen",
    "Hale",
    "Marchbank",
    "Verity",
    "Ashcombe",
    "Dunmore",
    "Fairweather",
    "Greaves",
    "Holloway",
    "Ingram",
    "Kestrel",
    "Lowther",
    "Pemberton",
    "Quarrie",
    "Radley",
    "Sorrel",
    "\xC3\x85sberg",
    "\xC3\x89tienne",
    "O\xE2\x80\x99"
    "Dowd",
    "van der Berg",
};

inline const char* const kTitleWords[] = {
    "Silent",      "Harbour", "Lamp",    "Dusk",   "Open",    "Gate",
    "River",       "Winter",  "Letters", "Garden", "Orchard", "Crown",
    "Island",      "Storm",   "Journey", "Memory", "Shadow",  "Fortune",
    "House",       "Anvils",  "Bells",   "Ashes",  "Embers",  "Tide",
    "Lantern",     "Meadow",  "Tower",   "Salt",   "Iron",    "\xC3\x89t\xC3\xA9",
    "Caf\xC3\xA9", "Pride",   "Sorrow",  "Hollow", "Glass",   "Ember",
    "Owl",
};

// Only an ASCII first letter is raised. An entry starting with an accented letter or with the
// ampersand entity is appended unchanged, so a sentence does not always open with a capital;
// bodytext has to allow for that.
inline void appendWord(std::string& out, Rng& rng, bool capital) {
    std::string w = rng.pick(kWords);
    if (capital && !w.empty() && w[0] >= 'a' && w[0] <= 'z')
        w[0] = char(w[0] - 'a' + 'A');
    out += w;
}

// One sentence of plain words, with the odd inline element between words; the separating
// spaces stay in the text runs around the inline element, as in real guides.
inline std::string sentence(Rng& rng, bool inlineMarkup = true) {
    std::string s;
    // n counts places, not words: an inline element fills one place but holds two words, so a
    // sentence can have more than 18.
    const size_t n = rng.between(6, 18);
    for (size_t i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        // The first place is always plain text, so that a paragraph opens with a letter bodytext
        // can lift out, not with a tag. The test order matters too: no number is drawn for the
        // first place or when inline markup is off.
        if (inlineMarkup && i > 0 && rng.chance(6)) {
            const bool italic = rng.chance(70);
            s += italic ? "<italic>" : "<smallcaps>";
            appendWord(s, rng, true);
            s += ' ';
            appendWord(s, rng, false);
            s += italic ? "</italic>" : "</smallcaps>";
        } else {
            appendWord(s, rng, i == 0);
        }
    }
    // About 15 sentences in 100 end with a closing curly quotation mark before the full stop,
    // which puts a three-byte character right beside punctuation.
    s += rng.chance(15) ? "\xE2\x80\x9D." : ".";
    return s;
}

inline std::string paragraphText(Rng& rng, size_t sentences) {
    std::string p;
    for (size_t i = 0; i < sentences; ++i) {
        if (i)
            p += ' ';
        p += sentence(rng);
    }
    return p;
}

// A paragraph; a drop-cap paragraph carries its first letter in the attribute and the text
// continues with the rest of the word.
inline std::string bodytext(Rng& rng, bool dropcap, size_t sentences) {
    std::string text = paragraphText(rng, sentences);
    // Taking one byte off the front is right only for an ASCII capital. Cutting into an accented
    // letter would leave broken UTF-8, and cutting into an entity would leave a bare ampersand, so
    // such paragraphs, and empty ones, fall through to the ordinary form below.
    if (dropcap && !text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        std::string out = "<bodytext dropcap=\"";
        out += text[0];
        out += "\">";
        // For "The lamp" the attribute holds T and the text goes on with "he lamp"; the letter is
        // moved, not repeated.
        out += text.substr(1);
        out += "</bodytext>\n";
        return out;
    }
    return "<bodytext>" + text + "</bodytext>\n";
}

inline std::string personName(Rng& rng) {
    return std::string(rng.pick(kNames)) + " " + rng.pick(kSurnames);
}

inline std::string callout(Rng& rng) {
    std::string c = "<callout>\n";
    const size_t lines = rng.between(2, 4);
    for (size_t i = 0; i < lines; ++i) {
        std::string line;
        // The word count is drawn in the initialiser, so once per line. Drawn in the condition, it
        // would change before every word and use up extra numbers.
        for (size_t w = 0, n = rng.between(4, 8); w < n; ++w) {
            if (w)
                line += ' ';
            appendWord(line, rng, w == 0);
        }
        c += "<calloutverseline>" + line + "</calloutverseline>\n";
    }
    c += "<calloutattribution>\xE2\x80\x94 " + personName(rng) + "</calloutattribution>\n</callout>\n";
    return c;
}

// A summary section of roughly targetBytes, headed by headchapter or by heada (sometimes
// with inline markup or a line break inside the heading).
inline std::string summarySection(Rng& rng, int number, size_t targetBytes) {
    std::string s = "<section>\n";
    // Three heading shapes, equally likely. With number 3 they read "Chapters 5–6", "Chapter 3:
    // Silent and the Harbour" with the first title word in italics, and "Book 3, Chapters 3 & 4"
    // with newlines inside the heading.
    switch (rng.below(3)) {
    case 0:
        s += "<headchapter>Chapters " + std::to_string(number * 2 - 1) + "\xE2\x80\x93" +
             std::to_string(number * 2) + "</headchapter>\n";
        break;
    case 1:
        s += "<heada>Chapter " + std::to_string(number) + ": <italic>" + rng.pick(kTitleWords) +
             "</italic> and the " + rng.pick(kTitleWords) + "</heada>\n";
        break;
    default:
        s += "<heada>Book " + std::to_string(number) + ", \nChapters " + std::to_string(number) +
             " \n&amp; " + std::to_string(number + 1) + "</heada>\n";
        break;
    }
    s += "<headb>Summary</headb>\n";
    s += bodytext(rng, true, rng.between(3, 6));
    bool analysed = false;
    // Whole blocks are added until the target is reached, so a section runs past it by up to one
    // block and the closing tag. If the opening paragraph already reaches the target, nothing is
    // added.
    while (s.size() < targetBytes) {
        // The flag allows one Analysis heading, placed before the first block that starts past the
        // halfway mark. A section whose blocks jump from below half straight past the target gets
        // none.
        if (!analysed && s.size() > targetBytes / 2) {
            s += "<headb>Analysis</headb>\n";
            analysed = true;
        }
        if (rng.chance(12))
            s += callout(rng);
        else
            s += bodytext(rng, false, rng.between(3, 7));
    }
    s += "</section>\n";
    return s;
}

} // namespace detail

// A complete guide document of about approxBytes (never much smaller; at least one of each
// section element). The extra size goes into summary sections, one of which is clearly the
// largest (about a fifth of the summary), so a benchmark can pick "the largest section".
inline std::string syntheticGuide(unsigned seed, size_t approxBytes) {
    using namespace detail;
    Rng rng(seed);
    const std::string workTitle = std::string("The ") + rng.pick(kTitleWords) + " " + rng.pick(kTitleWords);
    const std::string workAuthor = personName(rng);

    // Everything before the summary is collected in head and everything after it in tail. The
    // summary is generated last, although it stands between them, because its size is whatever
    // these two leave over.
    std::string head;
    head += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The remainder keeps the middle number between 100000 and 999999, so it has six digits for
    // any seed: seed 7 gives 100007. The id carries the seed itself.
    head += "<book isbn=\"978-0-00-" + std::to_string(100000 + seed % 900000) + "-0\" id=\"guide" +
            std::to_string(seed) + "\" credits=\"Brightleaf Editors\" pubdate=\"2011\">\n";
    head += "<frontmatter>\n<title>" + workTitle + "</title>\n<author>" + workAuthor +
            "</author>\n<credits>Written by " + personName(rng) +
            "</credits>\n<poemfrost/>\n</frontmatter>\n";

    head += "<context>\n<headchapter>Context</headchapter>\n";
    head += bodytext(rng, true, 6);
    head += "<section>\n<heada>Early <italic>life</italic> and work</heada>\n" + bodytext(rng, false, 5) +
            bodytext(rng, false, 4) + "</section>\n";
    head += "</context>\n";

    head += "<plotoverview>\n<headchapter>Plot Overview</headchapter>\n";
    for (int i = 0; i < 4; ++i)
        head += bodytext(rng, i == 0, rng.between(4, 7));
    head += "</plotoverview>\n";

    head += "<characterlist>\n<headchapter>Character List</headchapter>\n";
    for (int i = 0; i < 8; ++i) {
        const std::string name = personName(rng);
        head += "<character>";
        // About three characters in ten carry an alias. The first names are plain ASCII without
        // quotes or ampersands, so they can go into the attribute unescaped.
        if (rng.chance(30))
            head +=
                "<charactername alias=\"" + std::string(rng.pick(kNames)) + "\">" + name + "</charactername>";
        else
            head += "<charactername>" + name + "</charactername>";
        head += " <headchar>The " + std::string(rng.pick(kWords)) + "</headchar> " +
                paragraphText(rng, rng.between(2, 4)) + "</character>\n";
    }
    head += "</characterlist>\n";

    head += "<analysis>\n<headchapter>Analysis of Major Characters</headchapter>\n";
    for (int i = 0; i < 3; ++i)
        head += "<section>\n<heada>" + personName(rng) + "</heada>\n" + bodytext(rng, true, 5) +
                bodytext(rng, false, 4) + "</section>\n";
    head += "</analysis>\n";

    head += "<themesms>\n<headchapter>Themes, Motifs &amp; Symbols</headchapter>\n";
    for (const char* group : {"Themes", "Motifs", "Symbols"}) {
        head += "<headbrule>" + std::string(group) + "</headbrule>\n";
        for (int i = 0; i < 2; ++i)
            head += "<headb>The " + std::string(rng.pick(kTitleWords)) + " of " + rng.pick(kTitleWords) +
                    "</headb>\n" + bodytext(rng, false, 4);
    }
    head += "</themesms>\n";

    std::string tail;
    tail += "<importantquotations>\n<headchapter>Important Quotations Explained</headchapter>\n";
    for (int q = 1; q <= 5; ++q) {
        tail +=
            "<quotesection id=\"qs" + std::to_string(q) + "\">\n<quote id=\"q" + std::to_string(q) + "\">\n";
        // Quote lines are made with inline markup off, so they hold text only; the explanation
        // below them may have inline elements.
        for (size_t l = 0, n = rng.between(2, 4); l < n; ++l)
            tail += "<quoteline>" + sentence(rng, false) + "</quoteline>\n";
        tail += "</quote>\n<quoteexplanation>\n" + bodytext(rng, false, 4) +
                "</quoteexplanation>\n</quotesection>\n";
    }
    tail += "</importantquotations>\n";

    tail += "<keyfacts>\n<headchapter>Key Facts</headchapter>\n";
    for (const char* fact :
         {"Full title", "Author", "Type of work", "Genre", "Language", "Time and place written", "Narrator",
          "Point of view", "Tone", "Setting (time)", "Setting (place)", "Protagonist", "Climax"})
        tail +=
            "<keyfact><keyfacthead>" + std::string(fact) + "</keyfacthead> " + sentence(rng) + "</keyfact>\n";
    tail += "</keyfacts>\n";

    tail += "<studyandessay>\n<headchapter>Study Questions &amp; Essay "
            "Topics</headchapter>\n<headbrule>Study Questions</headbrule>\n";
    for (int i = 1; i <= 3; ++i)
        tail += "<studyquestion>" + std::to_string(i) + ". " + sentence(rng, false) + "</studyquestion>\n" +
                bodytext(rng, false, 5);
    tail += "<headbrule>Suggested Essay Topics</headbrule>\n";
    for (int i = 1; i <= 5; ++i)
        tail += "<essaytopic>" + std::to_string(i) + ". " + sentence(rng) + "</essaytopic>\n";
    tail += "</studyandessay>\n";

    tail += "<quizandbib>\n<quiz>\n<headchapter>Quiz</headchapter>\n";
    std::string key;
    const int questions = int(rng.between(10, 25));
    for (int q = 1; q <= questions; ++q) {
        tail += "<quizitem>\n<quizquestion>" + std::to_string(q) + ". " + sentence(rng, false) +
                "</quizquestion>\n";
        // The right answer is settled before the four answers are written, because it is needed
        // twice: for the attribute on the answer and for the answer key. The two must agree.
        const size_t correct = rng.below(4);
        for (size_t a = 0; a < 4; ++a) {
            const char letter = char('a' + a);
            // The answer's letter is part of the element name, in the closing tag as well. With
            // correct equal to 2, the third answer is a quizanswerc element with the correct
            // attribute, and its text starts with "C. ".
            tail += std::string("<quizanswer") + letter + (a == correct ? " correct=\"1\">" : ">");
            tail += std::string(1, char('A' + a)) + ". " + personName(rng);
            tail += std::string("</quizanswer") + letter + ">\n";
        }
        tail += "</quizitem>\n";
        // Builds a single line such as "1: C; 2: A", with the separator before every entry but the
        // first.
        key += (q > 1 ? "; " : "") + std::to_string(q) + ": " + char('A' + correct);
    }
    tail += "<answerkeytable>" + key + "</answerkeytable>\n</quiz>\n";
    tail += "<bibliography>\n<headchapter>Suggestions for Further Reading</headchapter>\n";
    for (int i = 0; i < 6; ++i)
        tail += "<bibliographyentry>" + std::string(rng.pick(kSurnames)) + ", " + rng.pick(kNames) +
                ". <italic>" + rng.pick(kTitleWords) + " " + rng.pick(kTitleWords) +
                "</italic>. London: Harbour Press, " + std::to_string(1950 + rng.below(60)) +
                ".</bibliographyentry>\n";
    tail += "</bibliography>\n</quizandbib>\n</book>\n";

    // Size the summary: what the fixed parts leave, with a floor so that small requests still
    // get a real summary of several sections.
    const size_t fixed = head.size() + tail.size() + 40;
    // The comparison comes before the subtraction because these are unsigned: a request smaller
    // than the fixed parts would otherwise wrap round to a huge size. If the fixed parts took
    // 40,000 of 215,040 bytes, 175,040 would be left; a request of 0 gets 12,000.
    const size_t summaryBytes = approxBytes > fixed + 12000 ? approxBytes - fixed : 12000;
    const size_t largest = summaryBytes / 5;
    // Keeps the other sections well below the largest. For a summary of 175,040 bytes, largest is
    // 35,008 and the others aim for 1,500 to 7,000. For the floor of 12,000, largest is 2,400 and
    // half of it is under 1,500, so both limits become 1,500.
    const size_t otherMax = std::max<size_t>(1500, std::min<size_t>(largest / 2, 7000));
    const size_t otherMin = std::min<size_t>(1500, otherMax);

    std::vector<std::string> sections;
    size_t total = 0;
    int number = 1;
    // An index from 2 to 4, so the largest section is the third, fourth or fifth.
    const size_t largestAt = 2 + rng.below(3);
    // Stops once the total is within 200 bytes of the goal or past it, but not before the largest
    // section exists, even if the earlier ones have used up the space. Adding 200 to total,
    // instead of subtracting, avoids wrapping below zero.
    while (total + 200 < summaryBytes || sections.size() <= largestAt) {
        const bool isLargest = sections.size() == largestAt;
        size_t target = isLargest ? largest : rng.between(otherMin, otherMax);
        // Trims the final section to the space left, but only after the largest one is in place.
        // With 900 bytes left a target of 3,000 becomes 900; with 250 left it becomes 400, the
        // smallest section asked for. Testing total first keeps the subtraction from wrapping.
        if (!isLargest && total < summaryBytes && summaryBytes - total < target &&
            sections.size() > largestAt)
            target = std::max<size_t>(summaryBytes - total, 400);
        sections.push_back(summarySection(rng, number++, target));
        total += sections.back().size();
    }

    std::string out;
    // The 40 already in fixed and these 64 more than cover the summary's tags, so the appends
    // below need no reallocation.
    out.reserve(fixed + total + 64);
    out += head;
    out += "<summary>\n<headchapter>Summary</headchapter>\n";
    for (const auto& s : sections)
        out += s;
    out += "</summary>\n";
    out += tail;
    return out;
}

// A catalogue file with `items` items in the shipped format.
inline std::string syntheticCatalogue(unsigned seed, int items) {
    using namespace detail;
    Rng rng(seed);
    // The repeated entry is a weight: three picks in eight fall on "lit".
    static const char* const kParents[] = {"lit",    "lit",        "lit",   "shakespeare",
                                           "poetry", "philosophy", "drama", "short-stories"};
    static const char* const kShortAuthors[] = {"Li", "Bo", "Ovid", "Anon", "Homer", "Sappho", "Ibn"};
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<items>\n";
    for (int i = 0; i < items; ++i) {
        std::string title;
        // One draw decides among all the cases: 0 to 29 gives "The", 30 to 39 "A", 40 to 44 "An",
        // and the other 55 in 100 have no article.
        const size_t art = rng.below(100);
        if (art < 30)
            title = "The ";
        else if (art < 40)
            title = "A ";
        else if (art < 45)
            title = "An ";
        title += rng.pick(kTitleWords);
        for (size_t w = 0, n = rng.below(3); w < n; ++w)
            title += (rng.chance(10) ? " &amp; " : " ") + std::string(rng.pick(kTitleWords));

        std::string author;
        // Again one draw: 5 in 100 have no author, 7 a single short name, 18 a middle initial and
        // 70 a first name and surname.
        const size_t shape = rng.below(100);
        if (shape < 5)
            author.clear();
        else if (shape < 12)
            author = rng.pick(kShortAuthors);
        else if (shape < 30)
            author =
                std::string(rng.pick(kNames)) + " " + char('A' + rng.below(26)) + ". " + rng.pick(kSurnames);
        else
            author = personName(rng);

        std::string folder;
        // Works on the escaped title byte by byte: "The Salt &amp; Iron" becomes
        // "the-salt-amp-iron", and "Café" becomes "caf" because the bytes of accented letters
        // match no branch. A space adds a hyphen only after something other than a hyphen.
        for (char c : title) {
            if (c >= 'A' && c <= 'Z')
                folder += char(c - 'A' + 'a');
            else if (c >= 'a' && c <= 'z')
                folder += c;
            else if (c == ' ' && !folder.empty() && folder.back() != '-')
                folder += '-';
        }
        // The letters and hyphens before it contain no digits, so the item's index makes each
        // folder name unique even when titles repeat.
        folder += std::to_string(i);

        out += "<item>\n<name>" + folder + ".xml</name>\n<folder>" + folder + "</folder>\n";
        // A missing author is written as an empty element, not left out, so every item has an
        // author element.
        out += author.empty() ? std::string("<author/>\n") : "<author>" + author + "</author>\n";
        out += "<title>" + title + "</title>\n<parent>" + rng.pick(kParents) + "</parent>\n";
        // Written for about one item in ten; the others have no offline element at all, not one
        // that says false.
        if (rng.chance(10))
            out += "<offline>true</offline>\n";
        out += "</item>\n";
    }
    out += "</items>\n";
    return out;
}

} // namespace bl::bench
