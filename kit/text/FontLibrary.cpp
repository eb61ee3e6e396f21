/*
 * Finds the face for a family and style and remembers the answer. resolve tries the registered
 * fonts, then asks fontconfig for an installed one where that is allowed, and at last settles for
 * a default face. All of this works on one process-wide State; the faces handed out belong to
 * fonts that State holds and does not drop, so the plain pointers stay usable. Adding a font
 * empties the remembered answers and raises the generation number, by which layouts notice that
 * their faces may be outdated.
 */
#include "kit/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "kit/text/Font.h"
#include "kit/text/FontFace.h"
#include "runtime/Trace.h"

namespace kit::text {

namespace {

struct State {
    std::vector<std::shared_ptr<Font>> fonts;
    // Installed fonts opened so far, by file and face index.
    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> deviceFonts;
    // Keyed by family, bold, italic and whether installed fonts are allowed. A null face is an
    // answer too: nothing was found.
    std::map<std::tuple<std::string, bool, bool, bool>, FontFace*> resolved;
    std::set<std::string> warned;
    std::uint64_t generation = 1;
    // Kept apart from defaultFace because null can be the outcome of a search: true with a null
    // face means that the search was made and found nothing.
    bool defaultLooked = false;
    FontFace* defaultFace = nullptr;
};

State& state() {
    static State s;
    return s;
}

std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, so bytes go in as unsigned
    // char. Folding works byte by byte; in the default C locale only ASCII letters change.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whether the name asks for a kind of font rather than a certain family; an empty name counts.
// Such names may use installed fonts even where a field disallows them, accept whatever family the
// system picks, and are not traced as missing.
bool isGeneric(const std::string& family) {
    const std::string f = lower(family);
    return f.empty() || f == "sans-serif" || f == "sans" || f == "serif" || f == "monospace" ||
           f == "_sans" || f == "_serif" || f == "_typewriter";
}

// Translates the underscore names, which fontconfig does not know, into its own generic ones;
// other names pass unchanged.
std::string fontconfigFamily(const std::string& family) {
    const std::string f = lower(family);
    if (f.empty() || f == "_sans" || f == "sans") return "sans-serif";
    if (f == "_serif") return "serif";
    if (f == "_typewriter") return "monospace";
    return family;
}

bool hasBold(const Font& f) {
    return f.fontStyle == FontStyle::BOLD || f.fontStyle == FontStyle::BOLD_ITALIC;
}
bool hasItalic(const Font& f) {
    return f.fontStyle == FontStyle::ITALIC || f.fontStyle == FontStyle::BOLD_ITALIC;
}

// The face of the font whose style is closest to the one asked for; the styles it lacks are
// made synthetically. Later registrations win among equally close fonts.
FontFace* bestFace(const std::vector<Font*>& candidates, bool bold, bool italic) {
    Font* best = nullptr;
    // Below the lowest possible score, 0, so the first candidate is taken even when neither style
    // fits.
    int bestScore = -1;
    for (Font* f : candidates) {
        const bool b = hasBold(*f);
        const bool i = hasItalic(*f);
        // A style present but not asked for cannot be taken away; prefer fonts without it.
        int score = 0;
        // Bold weighs more than italic. Asked for bold italic, a bold font scores 2 and an italic
        // one 1, so the bold one is taken and slanted synthetically.
        if (b == bold) score += 2;
        if (i == italic) score += 1;
        if (score >= bestScore) {
            best = f;
            bestScore = score;
        }
    }
    if (!best) return nullptr;
    return best->face(bold && !hasBold(*best), italic && !hasItalic(*best));
}

}  // namespace

std::shared_ptr<Font> FontLibrary::deviceFont(const std::string& file, int index) {
    State& s = state();
    auto key = std::make_pair(file, index);
    auto it = s.deviceFonts.find(key);
    if (it != s.deviceFonts.end()) return it->second;
    std::shared_ptr<Font> font;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        font = Font::make(std::make_shared<const std::vector<unsigned char>>(std::move(bytes)), index,
                          std::nullopt, FontType::DEVICE);
    }
    // A failure is stored as null, so an unreadable or unusable file is not read again on later
    // lookups.
    s.deviceFonts.emplace(key, font);
    return font;
}

// An installed font of the family, or null. A generic family name (sans-serif...) takes whatever
// the system chooses for it; any other name must match the family of the font found.
FontFace* FontLibrary::systemFace(const std::string& family, bool bold, bool italic) {
    const std::string wanted = fontconfigFamily(family);
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // fontconfig requires both substitution steps before FcFontMatch; they apply the
    // configuration's aliases and fill in unset properties.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;

    FontFace* face = nullptr;
    // FcFontMatch gives the nearest font it has, even one of an unrelated family, so a specific
    // name must be checked. A font may list several family names, and one match is enough.
    bool familyOk = isGeneric(family);
    FcChar8* name = nullptr;
    for (int n = 0; !familyOk && FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        familyOk = lower(reinterpret_cast<const char*>(name)) == lower(family);
    }
    FcChar8* file = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    // A property missing from the match leaves its variable at the preset value: face 0, regular
    // weight, upright.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    if (familyOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        if (auto font = deviceFont(reinterpret_cast<const char*>(file), index)) {
            // Demibold and heavier count as bold here, so no synthetic weight is put on top of
            // them.
            const bool isBold = weight >= FC_WEIGHT_DEMIBOLD;
            const bool isItalic = slant != FC_SLANT_ROMAN;
            face = font->face(bold && !isBold, italic && !isItalic);
        }
    }
    // The family and file strings belong to the match, so it is released only after their last
    // use.
    FcPatternDestroy(match);
    return face;
}

namespace {

FontFace* registeredFace(const std::string& family, bool bold, bool italic) {
    std::vector<Font*> exact;
    std::vector<Font*> folded;
    const std::string lowered = lower(family);
    for (auto& f : state().fonts) {
        if (f->fontName == family)
            exact.push_back(f.get());
        else if (lower(f->fontName) == lowered)
            folded.push_back(f.get());
    }
    // One exactly spelled name shuts out the names that differ in case, even if one of those has a
    // better fitting style.
    if (!exact.empty()) return bestFace(exact, bold, italic);
    return bestFace(folded, bold, italic);
}

}  // namespace

void FontLibrary::add(const std::shared_ptr<Font>& font) {
    State& s = state();
    // Compares pointers, so the same data read into two Font objects is registered twice.
    if (std::find(s.fonts.begin(), s.fonts.end(), font) != s.fonts.end()) return;
    s.fonts.push_back(font);
    // A family that fell back to another face earlier may now have a registered font.
    s.resolved.clear();
    s.warned.erase(font->fontName);
    // A default face once found is kept. Only a failed search is repeated, as the new font can now
    // serve as the default.
    if (!s.defaultFace) s.defaultLooked = false;
    ++s.generation;
}

std::vector<std::shared_ptr<Font>> FontLibrary::registered() { return state().fonts; }

std::uint64_t FontLibrary::generation() { return state().generation; }

FontFace* FontLibrary::defaultFace() {
    State& s = state();
    if (!s.defaultLooked) {
        s.defaultLooked = true;
        s.defaultFace = systemFace("sans-serif", false, false);
        if (!s.defaultFace && !s.fonts.empty()) s.defaultFace = s.fonts.front()->face(false, false);
    }
    return s.defaultFace;
}

FontFace* FontLibrary::resolve(const std::string& family, bool bold, bool italic, bool allowDevice) {
    State& s = state();
    auto key = std::make_tuple(family, bold, italic, allowDevice);
    auto it = s.resolved.find(key);
    if (it != s.resolved.end()) return it->second;

    FontFace* face = registeredFace(family, bold, italic);
    // Registered fonts come first even for generic names, so a program can supply its own
    // "sans-serif".
    if (!face && (allowDevice || isGeneric(family))) face = systemFace(family, bold, italic);
    if (!face) {
        if (!isGeneric(family) && s.warned.insert(family).second) {
            QV_TRACE("Font \"" + family + "\" is not available; using the default font");
        }
        FontFace* fallback = defaultFace();
        if (fallback && (bold || italic)) {
            // Keep the style asked for on the default font.
            face = systemFace("sans-serif", bold, italic);
            if (!face && !s.fonts.empty()) face = bestFace({s.fonts.front().get()}, bold, italic);
        }
        if (!face) face = fallback;
    }
    // A null result is remembered too, until the next registration clears the table.
    s.resolved.emplace(key, face);
    return face;
}

}  // namespace kit::text
