// Every pixmap the programs load exists, reads as XPM, has the size its
// widget expects and a transparent colour for its mask.
#include <gtest/gtest.h>
#include <strings.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// After gtest: Xlib defines macros (None, Bool) that clash with its names.
#include <X11/xpm.h>

namespace {

const std::string kDir = TAVELIN_PIXMAP_DIR;

struct Expected {
  std::string name;
  unsigned width, height;
};

std::vector<Expected> ExpectedPixmaps() {
  std::vector<Expected> all = {
      // object pictures of the lists, windows and dialogs
      {"server.t.pm", 16, 16}, {"server.m.pm", 32, 32},
      {"superv.t.pm", 16, 16}, {"superv.m.pm", 32, 32},
      {"queue.t.pm", 16, 16},  {"queue.m.pm", 32, 32},
      {"lprint.t.pm", 16, 16}, {"lprint.m.pm", 32, 32},
      {"device.t.pm", 16, 16}, {"device.m.pm", 32, 32},
      {"job.t.pm", 16, 16},    {"job.m.pm", 32, 32},
      {"doc.t.pm", 16, 16},    {"doc.m.pm", 32, 32},
      {"submit.t.pm", 16, 16},
      // the plus and minus of tree rows fit a 10x10 button with its borders
      {"folder-clsd.s.pm", 7, 7}, {"folder-open.s.pm", 7, 7},
      // state pictures: idle is the width of the tiny pictures, badges fit on them
      {"idle.s.pm", 16, 16},
      {"stop.t.pm", 9, 9}, {"held.t.pm", 9, 9}, {"caut.t.pm", 9, 9},
      {"busy.t.pm", 9, 9}, {"dflt.t.pm", 9, 9},
      // setting pictures beside the radio boxes
      {"1up.m.pm", 32, 32}, {"2up.m.pm", 32, 32}, {"4up.m.pm", 32, 32},
      {"landscape.m.pm", 32, 32}, {"portflip.m.pm", 32, 32}, {"landflip.m.pm", 32, 32},
      {"empty.m.pm", 32, 32}, {"simplex.m.pm", 32, 32}, {"duplex.m.pm", 32, 32},
      {"tumble.m.pm", 32, 32},
      // window-manager icons and the about picture
      {"spoolvw.l.pm", 48, 48}, {"lprint.l.pm", 48, 48}, {"job-s.l.pm", 48, 48},
      {"tv.pm", 160, 120},
  };
  // tool bar: normal, armed and insensitive picture of each button
  for (const char* base : {"open", "print", "pause", "resume", "promote", "disable", "enable",
                           "disconn", "connect", "clean", "delete", "icons", "tree", "details",
                           "refresh", "help"})
    for (const char* suffix : {".s.pm", "-s.s.pm", "-i.s.pm"})
      all.push_back({std::string(base) + suffix, 24, 24});
  return all;
}

// An XPM image read from a file, released on scope exit.
struct XpmFile {
  XpmImage image{};
  int status;
  explicit XpmFile(const std::string& path)
      : status(XpmReadFileToXpmImage(const_cast<char*>(path.c_str()), &image, nullptr)) {}
  ~XpmFile() {
    if (status == XpmSuccess) XpmFreeXpmImage(&image);
  }
  // Index of the "None" colour, or -1.
  int TransparentIndex() const {
    for (unsigned i = 0; i < image.ncolors; ++i) {
      const char* colour = image.colorTable[i].c_color;
      if (colour && strcasecmp(colour, "None") == 0) return static_cast<int>(i);
    }
    return -1;
  }
  unsigned CountPixels(int index) const {
    unsigned n = 0;
    for (unsigned i = 0; i < image.width * image.height; ++i)
      if (image.data[i] == static_cast<unsigned>(index)) ++n;
    return n;
  }
};

TEST(Pixmaps, EveryNamedPictureHasItsSize) {
  for (const Expected& e : ExpectedPixmaps()) {
    SCOPED_TRACE(e.name);
    XpmFile file(kDir + "/" + e.name);
    ASSERT_EQ(file.status, XpmSuccess) << "missing or not XPM";
    EXPECT_EQ(file.image.width, e.width);
    EXPECT_EQ(file.image.height, e.height);
  }
}

TEST(Pixmaps, EveryFileHasATransparentMaskAndSomethingToSee) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kDir)) {
    if (entry.path().extension() != ".pm") continue;
    ++files;
    const std::string name = entry.path().filename();
    SCOPED_TRACE(name);
    XpmFile file(entry.path());
    ASSERT_EQ(file.status, XpmSuccess);
    const int none = file.TransparentIndex();
    ASSERT_GE(none, 0) << "no None colour: Motif would give it no mask";
    const unsigned clear = file.CountPixels(none);
    const unsigned total = file.image.width * file.image.height;
    if (name == "idle.s.pm") {
      EXPECT_EQ(clear, total) << "the idle state shows nothing";
    } else {
      EXPECT_GT(clear, 0u) << "no transparent pixel: the picture would show a box";
      EXPECT_LT(clear, total) << "nothing drawn";
    }
  }
  EXPECT_GT(files, 0);
}

TEST(Pixmaps, NoStrayFiles) {
  std::set<std::string> named;
  for (const Expected& e : ExpectedPixmaps()) named.insert(e.name);
  for (const auto& entry : std::filesystem::directory_iterator(kDir)) {
    if (entry.path().extension() != ".pm") continue;
    EXPECT_TRUE(named.count(entry.path().filename()))
        << entry.path().filename() << " is loaded by no window";
  }
}

TEST(Pixmaps, InsensitiveToolBarPicturesAreGrey) {
  for (const Expected& e : ExpectedPixmaps()) {
    if (e.name.find("-i.s.pm") == std::string::npos) continue;
    SCOPED_TRACE(e.name);
    XpmFile file(kDir + "/" + e.name);
    ASSERT_EQ(file.status, XpmSuccess);
    for (unsigned i = 0; i < file.image.ncolors; ++i) {
      const std::string colour = file.image.colorTable[i].c_color;
      if (strcasecmp(colour.c_str(), "None") == 0) continue;
      ASSERT_EQ(colour.size(), 7u) << colour;
      EXPECT_TRUE(colour.substr(1, 2) == colour.substr(3, 2) &&
                  colour.substr(3, 2) == colour.substr(5, 2))
          << colour << " is not grey";
    }
  }
}

TEST(Pixmaps, ArmedAndNormalToolBarPicturesDiffer) {
  // The armed picture is the pressed look: the same drawing moved.
  for (const Expected& e : ExpectedPixmaps()) {
    const auto at = e.name.find("-s.s.pm");
    if (at == std::string::npos) continue;
    const std::string normal = e.name.substr(0, at) + ".s.pm";
    SCOPED_TRACE(e.name);
    XpmFile armed(kDir + "/" + e.name), plain(kDir + "/" + normal);
    ASSERT_EQ(armed.status, XpmSuccess);
    ASSERT_EQ(plain.status, XpmSuccess);
    bool same = armed.image.ncolors == plain.image.ncolors;
    for (unsigned i = 0; same && i < armed.image.width * armed.image.height; ++i)
      same = armed.image.data[i] == plain.image.data[i];
    EXPECT_FALSE(same) << "armed picture looks like " << normal;
  }
}

}  // namespace
