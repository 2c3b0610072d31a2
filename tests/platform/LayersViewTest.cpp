/*
 * Exercises the picture view and its layers, the transformation drawing underneath them, and a few
 * small services: file listing, INI reading and modal forms. The view tests share a fixture that
 * shows a live view, drive it through its public calls or simulated mouse events, and then read
 * back pixels, layer locations or event counts. The transformation tests compute the expected
 * result pixel by pixel and compare the drawing with it. Handlers often capture locals of a test,
 * so those held by something that outlives the locals are cleared before the test ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <cmath>

#include "platform/g32/Blend.h"
#include "platform/g32/ImgView.h"
#include "platform/g32/Layers.h"
#include "platform/g32/Transforms.h"
#include "platform/rtl/Progress.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Forms.h"
#include "tests/common/TestSupport.h"

using namespace g32;

namespace {
// GoogleTest builds a new fixture for each test, so scale, layers and handlers set by one test do
// not reach the next. The view is sized and shown before the body runs because the mapping and
// mouse tests work from its real viewport.
struct ViewFixture : ::testing::Test {
  TImgView32 view;
  void SetUp() override {
    view.resize(400, 300);
    view.show();
  }
};
}  // namespace

TEST_F(ViewFixture, PaintToAtIdentityIsExactForEveryFilter) {
  auto pic = lvxtest::MakeBitmap32(30, 20, [](int x, int y) { return Color32(x * 8, y * 12, (x ^ y) * 5); });
  auto over = lvxtest::MakeBitmap32(10, 6, [](int x, int y) { return Color32(200, x * 20, y * 40, 128 + x); });
  for (auto f : {TStretchFilter::sfNearest, TStretchFilter::sfLinear, TStretchFilter::sfSpline}) {
    view.Bitmap().Assign(pic);
    view.Bitmap().StretchFilter = f;
    // Drops the layer of the previous filter's round. Left in place, it would blend a second time
    // under the new one, while the expected value blends the overlay once.
    view.Layers().Clear();
    auto* layer = view.Layers().Add<TBitmapLayer>();
    layer->Bitmap().Assign(over);
    layer->Bitmap().DrawMode = TDrawMode::dmBlend;
    layer->Bitmap().StretchFilter = f;
    layer->Scaled = true;
    // The rectangle is 10 by 6, exactly the size of the overlay, so the layer is drawn one to one
    // and no filter has a reason to mix neighbouring pixels.
    layer->SetLocation(FloatRect(5, 7, 15, 13));
    view.SetScale(2.5f);  // the screen's zoom must not matter
    TBitmap32 flat(30, 20);
    view.PaintTo(flat, flat.BoundsRect());
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) {
        TColor32 want = pic.Pixel(x, y);
        // Right and bottom are exclusive: columns 5 to 14 and rows 7 to 12 are covered.
        // Destination pixel (5, 7) takes overlay pixel (0, 0), and (14, 12) takes (9, 5).
        if (x >= 5 && x < 15 && y >= 7 && y < 13) want = BlendPixel(over.Pixel(x - 5, y - 7), want);
        ASSERT_EQ(flat.Pixel(x, y), want) << x << "," << y << " filter " << static_cast<int>(f);
      }
    view.SetScale(1.0f);
  }
}

// A repaint of the view that happens while a command works (a message pump)
// is not the command's work: it tells no progress, so it neither moves the
// bar nor puts up the busy pointer.
TEST_F(ViewFixture, ARepaintTellsNoProgress) {
  view.resize(1300, 1000);  // a view large enough for its drawing to count as long work
  view.Bitmap().Assign(lvxtest::MakeBitmap32(900, 700, [](int x, int y) { return Color32(x, y, 7); }));
  view.Bitmap().StretchFilter = TStretchFilter::sfLinear;
  view.SetScale(1.5f);
  QApplication::processEvents();
  // Counts the paint events that reach the viewport. Returning false passes each event on, so the
  // view still draws itself; returning true would swallow the paint and make the check for zero
  // reports meaningless.
  struct TPaints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++count;
      return false;
    }
  } paints;
  view.viewport()->installEventFilter(&paints);
  int reports = 0;
  const rtl::TProgressSink sink([&](int64_t, int64_t) { ++reports; });
  view.Invalidate();
  // repaint() draws before it returns, so the count can be checked at once. The check for exactly
  // one paint proves that the drawing took place, since zero reports would also result from no
  // drawing at all.
  view.viewport()->repaint();
  ASSERT_EQ(paints.count, 1);
  EXPECT_EQ(reports, 0);
  // The target is 1.5 times the 900 x 700 bitmap in both directions, so this drawing has to
  // stretch the picture just as the view does at scale 1.5.
  TBitmap32 flat(1350, 1050);
  view.PaintTo(flat, flat.BoundsRect());  // the same drawing as work of its own tells it
  EXPECT_GT(reports, 0);
}

TEST_F(ViewFixture, MappingCentresASmallBitmapAndFollowsTheScale) {
  view.Bitmap().SetSize(100, 50);
  view.SetScale(2.0f);
  const TRect vp = view.GetViewportRect();
  const TFloatRect br = view.GetBitmapRect();
  EXPECT_FLOAT_EQ(br.Right - br.Left, 200.0f);
  // The left edge is rounded down to a whole pixel: a viewport 401 wide leaves 201 over, and the
  // bitmap starts at 100, not 100.5.
  EXPECT_FLOAT_EQ(br.Left, std::floor((vp.Width() - 200) / 2.0));
  // At scale 2 an offset of 20 by 10 view pixels from the bitmap's corner is bitmap point (10, 5).
  // The check after it maps the same point the other way.
  const TFloatPoint p = view.ControlToBitmapF(br.Left + 20, br.Top + 10);
  EXPECT_FLOAT_EQ(p.X, 10.0f);
  EXPECT_FLOAT_EQ(p.Y, 5.0f);
  EXPECT_EQ(view.BitmapToControl(TPoint{10, 5}), (TPoint{static_cast<int>(br.Left) + 20, static_cast<int>(br.Top) + 10}));
}

// Each step is followed at once by its check, with no event processing between them, so a report
// that was queued or merged with another would fail here. Adding, moving and deleting a layer
// count as changes just as resizing the bitmap does.
TEST_F(ViewFixture, ChangesAreReportedSynchronously) {
  int changes = 0;
  view.OnChange = [&] { ++changes; };
  view.Bitmap().SetSize(10, 10);
  EXPECT_EQ(changes, 1);
  auto* l = view.Layers().Add<TPositionedLayer>();
  EXPECT_EQ(changes, 2);
  l->SetLocation(FloatRect(0, 0, 5, 5));
  EXPECT_EQ(changes, 3);
  view.SetScale(3.0f);
  EXPECT_EQ(changes, 4);
  view.SetScale(3.0f);  // no change, no event
  EXPECT_EQ(changes, 4);
  delete l;
  EXPECT_EQ(changes, 5);
  // The handler refers to the local counter, while the view belongs to the fixture and is
  // destroyed after this body. A change reported during that teardown would otherwise write to a
  // dead variable.
  view.OnChange = nullptr;
}

TEST_F(ViewFixture, RubberbandDragsMoveAndResizeThroughOnResizing) {
  view.Bitmap().SetSize(200, 100);
  view.SetScale(1.0f);
  auto* pic = view.Layers().Add<TBitmapLayer>();
  pic->Scaled = true;
  pic->SetLocation(FloatRect(50, 20, 100, 60));
  auto* rb = view.Layers().Add<TRubberbandLayer>();
  rb->SetChildLayer(pic);
  std::vector<TDragState> states;
  // The old rectangle is the layer's location when the drag began, in bitmap coordinates; the new
  // one is passed by reference, so a handler can alter it.
  rb->OnResizing = [&](TRubberbandLayer*, const TFloatRect& old, TFloatRect& n, TDragState d, TShiftState s) {
    states.push_back(d);
    EXPECT_EQ(old, FloatRect(50, 20, 100, 60));
    EXPECT_TRUE(s & ssLeft);
  };
  // The mouse calls take view coordinates, and the small bitmap is centred in the view, so the
  // points to grab are derived from this rectangle and not from the layer's own location.
  const TFloatRect r = rb->GetAdjustedLocation();
  // Drag the right edge 10 pixels to the right.
  view.SimulateMouseDown(TMouseButton::mbLeft, ssLeft, static_cast<int>(r.Right), static_cast<int>(r.Top + 20));
  view.SimulateMouseMove(ssLeft, static_cast<int>(r.Right) + 10, static_cast<int>(r.Top + 20));
  view.SimulateMouseUp(TMouseButton::mbLeft, 0, static_cast<int>(r.Right) + 10, static_cast<int>(r.Top + 20));
  EXPECT_EQ(pic->Location(), FloatRect(50, 20, 110, 60));
  // Of press, move and release, only the move calls the handler; the release at the same point
  // adds no second call.
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0], TDragState::dsSizeR);
  // A drag from inside moves the layer; the move also goes through OnResizing.
  rb->OnResizing = [&](TRubberbandLayer*, const TFloatRect&, TFloatRect&, TDragState d, TShiftState) { states.push_back(d); };
  const TFloatRect r2 = rb->GetAdjustedLocation();
  // The middle of the rectangle lies well away from its edges, so the press starts a move and not
  // a resize.
  const int cx = static_cast<int>((r2.Left + r2.Right) / 2), cy = static_cast<int>((r2.Top + r2.Bottom) / 2);
  view.SimulateMouseDown(TMouseButton::mbLeft, ssLeft, cx, cy);
  view.SimulateMouseMove(ssLeft, cx - 5, cy + 3);
  view.SimulateMouseUp(TMouseButton::mbLeft, 0, cx - 5, cy + 3);
  // Both sides shift by the same amount: 50 - 5 = 45 and 110 - 5 = 105 across, 20 + 3 = 23 and 60
  // + 3 = 63 down. The size stays 60 by 40.
  EXPECT_EQ(pic->Location(), FloatRect(45, 23, 105, 63));
  EXPECT_EQ(states.back(), TDragState::dsMove);
}

TEST_F(ViewFixture, RubberbandKeepsItsMinimumSize) {
  view.Bitmap().SetSize(200, 100);
  auto* pic = view.Layers().Add<TBitmapLayer>();
  pic->Scaled = true;
  pic->SetLocation(FloatRect(50, 20, 60, 60));
  auto* rb = view.Layers().Add<TRubberbandLayer>();
  rb->SetChildLayer(pic);
  const TFloatRect r = rb->GetAdjustedLocation();
  view.SimulateMouseDown(TMouseButton::mbLeft, ssLeft, static_cast<int>(r.Right), static_cast<int>(r.Top + 20));
  view.SimulateMouseMove(ssLeft, static_cast<int>(r.Right) - 50, static_cast<int>(r.Top + 20));
  // The right edge is pulled far past the left one, which would turn the rectangle inside out. It
  // stops one unit from the left edge, at 51, and the left edge does not move. The location is
  // already updated by the move, before any release.
  EXPECT_EQ(pic->Location(), FloatRect(50, 20, 51, 60));
}

TEST(LayerCollection, RemovingTheChildReleasesTheRubberband) {
  TLayerCollection layers;
  auto* a = layers.Add<TBitmapLayer>();
  auto* rb = layers.Add<TRubberbandLayer>();
  rb->SetChildLayer(a);
  EXPECT_EQ(layers.IndexOf(rb), 1);
  // Deleting a layer directly is allowed: it takes itself out of the collection, the later layers
  // move down one index, and the rubberband's pointer to it is cleared instead of being left
  // dangling.
  delete a;
  EXPECT_EQ(rb->ChildLayer(), nullptr);
  EXPECT_EQ(layers.Count(), 1);
  EXPECT_EQ(rb->Index(), 0);
  auto* b = layers.Add<TPositionedLayer>();
  // Index 0 is the back of the stack, so the layer added last now comes first.
  b->SendToBack();
  EXPECT_EQ(layers.Items(0), b);
  layers.Clear();
  EXPECT_EQ(layers.Count(), 0);
}

TEST(Transform, IdentityAndNearIdentityCopyPixelsOneForOne) {
  auto src = lvxtest::MakeBitmap32(9, 7, [](int x, int y) { return Color32(x * 25, y * 30, 7); });
  for (auto f : {TStretchFilter::sfNearest, TStretchFilter::sfLinear}) {
    src.StretchFilter = f;
    TAffineTransformation t;
    t.SrcRect = FloatRect(0, 0, 9, 7);
    // The scale is about 1.00023 and is applied around the picture's centre, so the farthest pixel
    // shifts by only about 4.5 x 0.00023 = 0.001. That crosses no pixel border for the nearest
    // filter, and changes red, which rises by 25 per pixel, by far less than 1 for the linear one.
    t.Translate(-4.5, -3.5);
    t.Scale(std::pow(10.0, 0.0001));
    t.Translate(4.5, 3.5);
    TBitmap32 dst(9, 7);
    Transform(dst, src, t);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x) {
        if (f == TStretchFilter::sfNearest) ASSERT_EQ(dst.Pixel(x, y), src.Pixel(x, y));
        else ASSERT_NEAR(RedComponent(dst.Pixel(x, y)), RedComponent(src.Pixel(x, y)), 1);
      }
  }
}

TEST(Transform, RotationByNinetyDegreesTurnsTheCorners) {
  auto src = lvxtest::MakeBitmap32(4, 2, [](int x, int y) { return 0xFF000000u | (y * 4 + x); });
  TAffineTransformation t;
  t.SrcRect = FloatRect(0, 0, 4, 2);
  t.Rotate(0, 0, 90);  // counter-clockwise on screen
  // Turning about the origin carries the picture above it: the corner (4, 0) goes to (0, -4).
  // Moving by the negated bounds brings the result back to start at (0, 0), where the 2 x 4 target
  // can hold it.
  const TFloatRect b = t.GetTransformedBounds();
  t.Translate(-b.Left, -b.Top);
  TBitmap32 dst(2, 4);
  Transform(dst, src, t);
  // The top-right source pixel (3, 0) lands at the top-left.
  EXPECT_EQ(dst.Pixel(0, 0), 0xFF000003u);
  // The bottom-left source pixel (0, 1), whose value is 1 * 4 + 0 = 4, lands at the bottom-right.
  EXPECT_EQ(dst.Pixel(1, 3), 0xFF000004u);
}

// Transformations of every kind the program draws through: the bends of
// the compositions, a perspective whose far side runs towards the horizon
// (points beyond it do not map back), turns, scales and skews, one that
// cannot be reversed.
std::vector<std::unique_ptr<TTransformation>> SomeTransformations(int w, int h) {
  std::vector<std::unique_ptr<TTransformation>> all;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Takes the four target corners as x, y pairs, in the order X0, Y0 to X3, Y3, and appends a
  // transformation that maps the whole w by h source onto them.
  auto quad = [&](std::array<float, 8> c) {
    auto p = std::make_unique<TProjectiveTransformation>();
    p->SrcRect = FloatRect(0, 0, fw, fh);
    p->X0 = c[0], p->Y0 = c[1], p->X1 = c[2], p->Y1 = c[3], p->X2 = c[4], p->Y2 = c[5], p->X3 = c[6], p->Y3 = c[7];
    all.push_back(std::move(p));
  };
  quad({0.15f * fw, 0.1f * fw, 0.85f * fw, 0.1f * fw, 0.97f * fw, fh - 0.1f * fw, 0.03f * fw, fh - 0.1f * fw});
  quad({0.25f * fw, 0.15f * fh, fw, 0, fw, fh, 0.25f * fw, 0.85f * fh});
  quad({0.02f * fh, 0.02f * fh, fw - 0.02f * fh, 0.1f * fh, 0.7f * fw, 0.98f * fh, 0.15f * fw, 0.75f * fh});
  // The top side is a tenth of the width and the bottom side four times the width, which gives the
  // steep perspective with a near horizon.
  quad({0.45f * fw, 0.4f * fh, 0.55f * fw, 0.4f * fh, 2.5f * fw, 3 * fh, -1.5f * fw, 3 * fh});
  auto affine = [&](const std::function<void(TAffineTransformation&)>& f) {
    auto a = std::make_unique<TAffineTransformation>();
    a->SrcRect = FloatRect(0, 0, fw, fh);
    f(*a);
    all.push_back(std::move(a));
  };
  affine([&](TAffineTransformation& a) { a.Rotate(fw / 2, fh / 2, 33.3); });
  affine([&](TAffineTransformation& a) {
    a.Scale(0.71, 1.37);
    a.Skew(0.2, -0.1);
    a.Translate(3.25, -2.5);
  });
  // A horizontal scale of 0 squeezes all columns into one, so no target point has a single source
  // point. This covers the path where mapping back fails.
  affine([](TAffineTransformation& a) { a.Scale(0, 1); });
  return all;
}

TEST(Transform, RowsOfPointsAreThePointsOfSinglePixels) {
  for (const auto& t : SomeTransformations(203, 157)) {
    t->GetTransformedBounds();  // makes the transformation ready, as the drawing does
    // The starts and lengths reach beyond the source on purpose: 211 pixels from -7 end at 203,
    // one past the last column. Length 0 must be accepted too, and the short lengths cover rows of
    // only a few pixels.
    for (int left : {-7, 0, 5})
      for (int y : {-3, 0, 1, 50, 156, 400})
        for (int n : {0, 1, 2, 3, 5, 8, 211}) {
          std::vector<double> u(n), v(n);
          std::vector<uint8_t> ok(n);
          t->ReverseTransformRow(left, y, n, u.data(), v.data(), ok.data());
          for (int i = 0; i < n; ++i) {
            double su = 0, sv = 0;
            const bool sok = t->ReverseTransform(left + i + 0.5, y + 0.5, su, sv);
            ASSERT_EQ(ok[i] != 0, sok) << "pixel " << left + i << ", row " << y;
            // Where the point does not map back, u and v carry no meaning and are not compared;
            // only the flags have to agree.
            if (!sok) continue;
            // The same doubles, bit for bit.
            ASSERT_EQ(std::memcmp(&u[i], &su, sizeof su), 0) << "pixel " << left + i << ", row " << y;
            ASSERT_EQ(std::memcmp(&v[i], &sv, sizeof sv), 0) << "pixel " << left + i << ", row " << y;
          }
        }
  }
}

TEST(Transform, EachPixelIsSampledWhereItsCentreMapsBack) {
  // The drawing against the rule written out: each destination pixel whose
  // centre maps back inside the source is its nearest source pixel, or the
  // bilinear mix of the four around the point with weights in 256ths.
  auto src = lvxtest::MakeBitmap32(203, 157, [](int x, int y) {
    return Color32((x * 37 + y * 11) & 0xFF, (x * 5 ^ y * 23) & 0xFF, (x + y * 3) & 0xFF, (x * y + 90) & 0xFF);
  });
  for (const auto& t : SomeTransformations(src.Width(), src.Height()))
    for (auto filter : {TStretchFilter::sfNearest, TStretchFilter::sfLinear}) {
      src.StretchFilter = filter;
      src.DrawMode = TDrawMode::dmOpaque;
      TBitmap32 got(190, 170);
      // The fill colour marks pixels the drawing must leave alone, those whose centre maps back
      // outside the source or not at all.
      got.Clear(0x12345678u);
      Transform(got, src, *t);
      for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x) {
          TColor32 want = 0x12345678u;
          double u, v;
          // The order of the conditions matters: u and v are uninitialised and may be read only
          // after the mapping has succeeded.
          if (t->ReverseTransform(x + 0.5, y + 0.5, u, v) && u >= 0 && u < 203 && v >= 0 && v < 157) {
            if (filter == TStretchFilter::sfNearest) {
              want = src.Pixel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
            } else {
              // Pixel centres lie at halves, so half a pixel is taken off to find the left and
              // upper neighbours. For u = 10.75, fx is 10.25, x0 is 10 and wx is 64: column 10
              // weighs 192 and column 11 weighs 64.
              const double fx = u - 0.5, fy = v - 0.5;
              const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
              const uint32_t wx = static_cast<uint32_t>((fx - x0) * 256 + 0.5);
              const uint32_t wy = static_cast<uint32_t>((fy - y0) * 256 + 0.5);
              // Near the border a neighbour can lie outside, so the edge pixel is repeated: u =
              // 0.2 gives x0 = -1, and both columns become 0.
              auto at = [&](int sx, int sy) { return src.Pixel(std::clamp(sx, 0, 202), std::clamp(sy, 0, 156)); };
              const TColor32 p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
              want = 0;
              for (int shift = 0; shift < 32; shift += 8) {
                auto c = [shift](TColor32 p) { return (p >> shift) & 0xFFu; };
                const uint32_t top = c(p00) * (256 - wx) + c(p10) * wx, bottom = c(p01) * (256 - wx) + c(p11) * wx;
                // The two weightings multiply the channel by 256 * 256 = 65536. Adding 32768
                // before the shift rounds to nearest, and four channels of 255 give 255 again, so
                // nothing spills into the next channel.
                want |= ((top * (256 - wy) + bottom * wy + 32768) >> 16) << shift;
              }
            }
          }
          ASSERT_EQ(got.Pixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(FileLister, MatchesMasksWithoutCaseKeepsPlainFilesAndSorts) {
  lvxtest::TempProgramFolder folder;
  for (const char* n : {"b.JPG", "a.jpg", "C.png", "d.txt", "e.Jpeg"}) folder.Write(n, "x");
  QDir().mkpath(folder.File("sub.jpg"));
  // The named pipe and the folder above both match *.jpg, so only the check for a plain file can
  // keep them out of the list.
  ASSERT_EQ(::mkfifo(folder.File("fifo.jpg").toLocal8Bit().constData(), 0600), 0);
  const QStringList got = vcl::ListFiles(folder.Path(), "*.jpg;*.jpeg;*.png");
  // The order ignores case as well: comparing raw character codes would put C.png first.
  EXPECT_EQ(got, (QStringList{"a.jpg", "b.JPG", "C.png", "e.Jpeg"}));
  // Starts as true so that the failure for the missing folder is seen to be written, since an
  // empty list alone could also mean a folder without matches.
  bool ok = true;
  EXPECT_TRUE(vcl::ListFiles(folder.File("missing"), "*.*", &ok).isEmpty());
  EXPECT_FALSE(ok);
  EXPECT_FALSE(vcl::IsRegularFile(folder.File("fifo.jpg")));
}

TEST(IniFile, SectionsAndKeysIgnoreCase) {
  lvxtest::TempProgramFolder folder;
  folder.Write("f.INI", "[Frame]\r\nMaskFileName=m1.png\r\n[Inviso]\r\nx0=12\r\ny0=abc\r\n");
  vcl::TIniFile ini(folder.File("f.INI"));
  EXPECT_EQ(ini.ReadString("frame", "maskfilename", ""), "m1.png");
  EXPECT_EQ(ini.ReadInteger("Inviso", "x0", 0), 12);
  // The key exists, but its text is not a number, so the default is returned, as for the missing
  // key below.
  EXPECT_EQ(ini.ReadInteger("Inviso", "y0", 0), 0);
  EXPECT_EQ(ini.ReadInteger("Inviso", "z", 7), 7);
  EXPECT_FALSE(vcl::TIniFile(folder.File("none.ini")).Loaded());
}

TEST(Forms, ModalHookRunsActivationInOrder) {
  std::vector<std::string> log;
  vcl::SetMainActivateHandler([&] { log.push_back("main"); });
  vcl::TForm form;
  form.OnShow = [&] { log.push_back("show"); };
  form.OnActivate = [&] { log.push_back("activate"); };
  // The hook stands in for the user's part of the modal run, and its return value becomes the
  // result of ShowModal. It runs after show and activate; the message box inside it causes the
  // second activate, and the main handler runs last, after the hook has returned.
  vcl::SetModalHook([&](vcl::TForm& f) {
    log.push_back("hook");
    vcl::ShowMessageAndReactivate("inside");  // focus comes back to the dialog afterwards
    return vcl::mrOk;
  });
  lvxtest::MessageCatcher catcher;
  EXPECT_EQ(form.ShowModal(), vcl::mrOk);
  // Both handlers are set through free functions and so outlive this test, while they capture its
  // local log; they are cleared before it goes away.
  vcl::SetModalHook(nullptr);
  vcl::SetMainActivateHandler(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"show", "activate", "hook", "activate", "main"}));
  EXPECT_EQ(catcher.Count(), 1);
  EXPECT_EQ(catcher.shown[0].title, "Lumivex");
  EXPECT_EQ(catcher.shown[0].buttons, (std::vector<QString>{"ANO"}));
}
