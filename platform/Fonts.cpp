/*
 * Answers two font questions through fontconfig and FreeType: whether a family is installed,
 * directly or through a strongly bound substitute, and how many pixels an 8-bit text takes in a
 * face. Both public functions take g_fontMutex, so fontconfig queries, the installed-face memo and
 * the FreeType face cache are used by one thread at a time. Faces are resolved to files by
 * fontconfig, opened once per face, weight and slant, and kept for the rest of the process.
 */
#include "platform/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace {

std::mutex g_fontMutex;

FcConfig *Config() {
  // Initialized once, on first use; the rules for local statics make that first call thread-safe.
  static FcConfig *config = [] {
    FcInit();
    return FcConfigGetCurrent();
  }();
  return config;
}

bool FamilyListed(const FcChar8 *family) {
  FcPattern *pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, family);
  FcObjectSet *os = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet *fs = FcFontList(Config(), pat, os);
  // Any listed font with that family means it is installed.
  bool found = fs && fs->nfont > 0;
  if (fs) FcFontSetDestroy(fs);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return found;
}

// Whether an installed family is bound to the face as its equal: the metric
// aliases ("same" binding) come out of substitution strongly bound, while the
// generic fallbacks are weak.
bool HasInstalledMetricAlias(const std::string &face) {
  FcPattern *pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8 *>(face.c_str()));
  FcConfigSubstitute(Config(), pat, FcMatchPattern);
  bool found = false;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; !found && FcPatternGetWithBinding(pat, FC_FAMILY, i, &value, &binding) ==
                                FcResultMatch; ++i) {
    // Weak bindings and the face's own name are skipped, so only another, strongly bound family
    // can count.
    if (binding == FcValueBindingWeak || value.type != FcTypeString) continue;
    if (FcStrCmpIgnoreCase(value.u.s, reinterpret_cast<const FcChar8 *>(face.c_str())) == 0)
      continue;
    found = FamilyListed(value.u.s);
  }
  FcPatternDestroy(pat);
  return found;
}

}  // namespace

bool IsFontFaceInstalled(const std::string &face) {
  if (face.empty()) return false;
  std::lock_guard<std::mutex> lock(g_fontMutex);
  // Remembers each name's answer, true or false, for the rest of the run.
  static std::map<std::string, bool> known;
  auto it = known.find(face);
  if (it != known.end()) return it->second;
  bool installed = FamilyListed(reinterpret_cast<const FcChar8 *>(face.c_str())) ||
                   HasInstalledMetricAlias(face);
  known.emplace(face, installed);
  return installed;
}

namespace {

// Code page 1252 bytes 0x80..0x9F; the other bytes are their own code points.
const unsigned short kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned CodePointOf(unsigned char c) {
  // Bytes 0x80 to 0x9F are looked up in the table at index c-0x80; every other byte is taken as
  // its own code point.
  return (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : c;
}

struct FaceFile {
  std::string path;
  int index = 0;
};

// The file fontconfig picks for the face, weight and slant.
bool ResolveFaceFile(const std::string &face, bool bold, bool italic, FaceFile &out) {
  FcPattern *pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8 *>(face.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(Config(), pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern *match = FcFontMatch(Config(), pat, &result);
  FcPatternDestroy(pat);
  if (!match) return false;
  FcChar8 *file = nullptr;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    out.path = reinterpret_cast<const char *>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &out.index) != FcResultMatch) out.index = 0;
  }
  FcPatternDestroy(match);
  return ok;
}

class FaceCache {
public:
  // Faces are released before the library that created them.
  ~FaceCache() {
    for (auto &entry : m_faces)
      if (entry.second) FT_Done_Face(entry.second);
    if (m_library) FT_Done_FreeType(m_library);
  }
  FT_Face Get(const std::string &face, bool bold, bool italic) {
    // A failed library init leaves m_library null, so the next call tries again.
    if (!m_library && FT_Init_FreeType(&m_library) != 0) {
      m_library = nullptr;
      return nullptr;
    }
    auto key = std::make_tuple(face, bold, italic);
    auto it = m_faces.find(key);
    if (it != m_faces.end()) return it->second;
    FT_Face ftFace = nullptr;
    FaceFile file;
    // A face that cannot be resolved or opened is cached as null too, so the lookup is not
    // repeated.
    if (ResolveFaceFile(face, bold, italic, file) &&
        FT_New_Face(m_library, file.path.c_str(), file.index, &ftFace) != 0)
      ftFace = nullptr;
    m_faces.emplace(key, ftFace);
    return ftFace;
  }

private:
  FT_Library m_library = nullptr;
  std::map<std::tuple<std::string, bool, bool>, FT_Face> m_faces;
};

int LineHeight(FT_Face face, int ppem) {
  auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // The Windows ascent and descent are scaled to ppem and each rounded up. The small epsilon stops
  // exact values from rising through float error. At 2048 units and 16 px, values of 1854 and 434
  // scale to 14.48 and 3.39, giving 15+4=19.
  if (os2 && face->units_per_EM > 0 && (os2->usWinAscent || os2->usWinDescent)) {
    double scale = static_cast<double>(ppem) / face->units_per_EM;
    return static_cast<int>(std::ceil(os2->usWinAscent * scale - 1e-9)) +
           static_cast<int>(std::ceil(os2->usWinDescent * scale - 1e-9));
  }
  // Without usable OS/2 values, the size's height, in 26.6 fixed point, is rounded up to whole
  // pixels: 1217 gives (1217+63)>>6 = 20.
  return static_cast<int>((face->size->metrics.height + 63) >> 6);
}

}  // namespace

bool MeasureAnsiText(const std::string &face, int pixelHeight, bool bold, bool italic,
                     const std::string &text, int &width, int &height) {
  width = height = 0;
  if (pixelHeight <= 0) return false;
  std::lock_guard<std::mutex> lock(g_fontMutex);
  static FaceCache cache;
  FT_Face ftFace = cache.Get(face, bold, italic);
  if (!ftFace || FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelHeight)) != 0) return false;
  long advance = 0;
  for (unsigned char c : text) {
    if (FT_Load_Char(ftFace, CodePointOf(c), FT_LOAD_DEFAULT) != 0) continue;
    // Advances are in 26.6 fixed point and are rounded to the nearest pixel per glyph: 560 (8.75
    // px) gives 9. Characters whose glyph fails to load add nothing.
    advance += (ftFace->glyph->advance.x + 32) >> 6;
  }
  width = static_cast<int>(advance);
  height = LineHeight(ftFace, pixelHeight);
  return true;
}
