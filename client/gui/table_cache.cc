// What a table keeps for its rows besides its TableData: the pictures of
// its rows in its colours with their sizes (loaded once, not once per row),
// the measure of row texts in its font, and whether its drop sites are on.
#include "table_private.h"

#include <Xm/ManagerP.h>
#include <Xm/XmP.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace table {

namespace {

// Widths of plain ASCII texts from the font's own metrics, when the
// table's font list is one single-byte font and they give what
// XmStringExtent gives (checked once on sample texts): a list of thousands
// of rows measures each of its texts at every relabelling.
class TextMeasure {
 public:
  explicit TextMeasure(Widget table) : fontList_(GUI_GetFixedWidthFontList(table)) {
    font_ = singleFontOf(fontList_);
    if (!font_) return;
    for (const char* sample : {"Name", "alpha:1234   Held   ", "iIwW .,;'|_-^~ 0123456789", "x"}) {
      int slowWidth = 0, slowHeight = 0, fastWidth = 0, fastHeight = 0;
      measureSlowly(sample, &slowWidth, &slowHeight);
      measureQuickly(sample, std::strlen(sample), &fastWidth, &fastHeight);
      if (slowWidth != fastWidth || slowHeight != fastHeight) {
        font_ = nullptr;
        return;
      }
    }
  }

  void measure(const std::string& text, int* width, int* height) const {
    if (font_ && isPlainAscii(text)) measureQuickly(text.c_str(), text.size(), width, height);
    else measureSlowly(text.c_str(), width, height);
  }

 private:
  static XFontStruct* singleFontOf(XmFontList fontList) {
    if (!fontList) return nullptr;
    XmFontContext context = nullptr;
    if (!XmFontListInitFontContext(&context, fontList)) return nullptr;
    XFontStruct* font = nullptr;
    XmFontListEntry first = XmFontListNextEntry(context);
    if (first && !XmFontListNextEntry(context)) {
      XmFontType type = XmFONT_IS_FONT;
      XtPointer value = XmFontListEntryGetFont(first, &type);
      if (type == XmFONT_IS_FONT) font = static_cast<XFontStruct*>(value);
    }
    XmFontListFreeFontContext(context);
    if (font && (font->min_byte1 != 0 || font->max_byte1 != 0)) font = nullptr;  // a two-byte font
    return font;
  }

  static bool isPlainAscii(const std::string& text) {
    for (unsigned char c : text)
      if (c < 0x20 || c > 0x7e) return false;
    return true;
  }

  void measureSlowly(const char* text, int* width, int* height) const {
    XmString string = XmStringCreateLocalized(const_cast<char*>(text));
    Dimension w = 0, h = 0;
    if (string) XmStringExtent(fontList_, string, &w, &h);
    XmStringFree(string);
    *width = w;
    *height = h;
  }

  void measureQuickly(const char* text, size_t length, int* width, int* height) const {
    *width = length ? XTextWidth(font_, text, static_cast<int>(length)) : 0;
    *height = length ? font_->ascent + font_->descent : 0;
  }

  XmFontList fontList_;
  XFontStruct* font_ = nullptr;
};

struct TableCache {
  Pixel foreground = 0, background = 0;
  std::unordered_map<std::string, Picture> pictures;
  std::unique_ptr<TextMeasure> measure;
  bool dropSitesActive = true;
};

std::map<Widget, TableCache>& caches() {
  static std::map<Widget, TableCache> all;
  return all;
}

}  // namespace

const Picture& pictureOf(Widget table, const char* file) {
  static const Picture none;
  if (!file || !table) return none;
  TableCache& cache = caches()[table];
  // The table's colours, as Motif keeps them (no resource lookup per row).
  const Pixel foreground = reinterpret_cast<XmManagerWidget>(table)->manager.foreground;
  const Pixel background = table->core.background_pixel;
  if (foreground != cache.foreground || background != cache.background) {
    cache.pictures.clear();
    cache.foreground = foreground;
    cache.background = background;
  }
  auto found = cache.pictures.find(file);
  if (found != cache.pictures.end()) return found->second;
  Picture picture;
  picture.pixmap = XmGetPixmapByDepth(XtScreen(table), const_cast<char*>(file), foreground, background,
                                      table->core.depth);
  if (picture.pixmap != XmUNSPECIFIED_PIXMAP) {
    picture.mask = XmeGetMask(XtScreen(table), const_cast<char*>(file));
    char* name = nullptr;
    int depth = 0, hotX = 0, hotY = 0;
    Pixel pixmapForeground = 0, pixmapBackground = 0;
    unsigned int width = 0, height = 0;
    if (XmeGetPixmapData(XtScreen(table), picture.pixmap, &name, &depth, &pixmapForeground, &pixmapBackground,
                         &hotX, &hotY, &width, &height)) {
      picture.width = static_cast<int>(width);
      picture.height = static_cast<int>(height);
    } else {
      Window root;
      int x, y;
      unsigned int border, pixmapDepth;
      XGetGeometry(XtDisplay(table), picture.pixmap, &root, &x, &y, &width, &height, &border, &pixmapDepth);
      picture.width = static_cast<int>(width);
      picture.height = static_cast<int>(height);
    }
  }
  return cache.pictures.emplace(file, picture).first->second;
}

void loadPicture(Widget table, const char* file, Pixmap* pixmap, Pixmap* mask) {
  const Picture& picture = pictureOf(table, file);
  *pixmap = picture.pixmap;
  *mask = picture.mask;
}

void measureRowText(Widget table, const std::string& text, int* width, int* height) {
  TableCache& cache = caches()[table];
  if (!cache.measure) cache.measure = std::make_unique<TextMeasure>(table);
  cache.measure->measure(text, width, height);
}

bool dropSitesActive(Widget table) {
  auto found = caches().find(table);
  return found == caches().end() || found->second.dropSitesActive;
}

void setDropSitesActive(Widget table, bool active) { caches()[table].dropSitesActive = active; }

void forgetTableCache(Widget table) { caches().erase(table); }

}  // namespace table
