/*
 * Tests the zoomable image view and its layers, then affine transforms, file listing, INI reading
 * and the activation order of modal forms. The view tests share a fixture that supplies a shown
 * view; they place layers in bitmap coordinates and simulate the mouse in control coordinates, so
 * the scale links the two. Rubberband drags go from mouse press through OnResizing to the location
 * of the child layer. The form test installs global handlers and has to remove them again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <cmath>

#include "platform/g32/Blend.h"
#include "platform/g32/ImgView.h"
#include "platform/g32/Layers.h"
#include "platform/g32/Transforms.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Forms.h"
#include "tests/common/TestSupport.h"

using namespace g32;

namespace {
// Every test gets a new view, so scale, layers and bitmap start afresh. The view outlives the
// locals of the test body, which matters for callbacks that capture them.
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
    // Removes the layer of the previous filter, which would otherwise be blended in a second time.
    view.Layers().Clear();
    auto* layer = view.Layers().Add<TBitmapLayer>();
    layer->Bitmap().Assign(over);
    layer->Bitmap().DrawMode = TDrawMode::dmBlend;
    layer->Bitmap().StretchFilter = f;
    layer->Scaled = true;
    // The location is 10 x 6, the same as the overlay, so no resampling is needed and exact
    // equality can be demanded even of the spline filter.
    layer->SetLocation(FloatRect(5, 7, 15, 13));
    view.SetScale(2.5f);  // the screen's zoom must not matter
    TBitmap32 flat(30, 20);
    view.PaintTo(flat, flat.BoundsRect());
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) {
        TColor32 want = pic.Pixel(x, y);
        // Right and bottom are exclusive. Inside the rectangle the expected value comes from the
        // plain blend rule, which ties layer painting to that rule.
        if (x >= 5 && x < 15 && y >= 7 && y < 13) want = BlendPixel(over.Pixel(x - 5, y - 7), want);
        ASSERT_EQ(flat.Pixel(x, y), want) << x << "," << y << " filter " << static_cast<int>(f);
      }
    view.SetScale(1.0f);
  }
}

TEST_F(ViewFixture, MappingCentresASmallBitmapAndFollowsTheScale) {
  view.Bitmap().SetSize(100, 50);
  view.SetScale(2.0f);
  const TRect vp = view.GetViewportRect();
  const TFloatRect br = view.GetBitmapRect();
  EXPECT_FLOAT_EQ(br.Right - br.Left, 200.0f);
  // The bitmap is 100 * 2 = 200 wide on screen, and the space left over is split in two. Rounding
  // down keeps the edge on a whole pixel, so the integer conversion further down loses nothing.
  EXPECT_FLOAT_EQ(br.Left, std::floor((vp.Width() - 200) / 2.0));
  // Twenty control pixels from the left edge at scale 2 are 10 bitmap pixels, and ten from the top
  // are 5.
  const TFloatPoint p = view.ControlToBitmapF(br.Left + 20, br.Top + 10);
  EXPECT_FLOAT_EQ(p.X, 10.0f);
  EXPECT_FLOAT_EQ(p.Y, 5.0f);
  EXPECT_EQ(view.BitmapToControl(TPoint{10, 5}), (TPoint{static_cast<int>(br.Left) + 20, static_cast<int>(br.Top) + 10}));
}

TEST_F(ViewFixture, ChangesAreReportedSynchronously) {
  int changes = 0;
  // The counter is read right after each call, so an event that was queued for later would fail
  // the test.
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
  // Deleting a layer directly also takes it out of the view and counts as a change.
  delete l;
  EXPECT_EQ(changes, 5);
  // The handler refers to a local counter, while the view is destroyed only after this function
  // has returned.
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
  // The old rectangle is the location before the drag, and the new one is passed by reference so
  // that a handler can alter it before it is applied.
  rb->OnResizing = [&](TRubberbandLayer*, const TFloatRect& old, TFloatRect& n, TDragState d, TShiftState s) {
    states.push_back(d);
    EXPECT_EQ(old, FloatRect(50, 20, 100, 60));
    EXPECT_TRUE(s & ssLeft);
  };
  // The adjusted location is used as control coordinates for the mouse. At scale 1, ten pixels of
  // movement are ten bitmap units.
  const TFloatRect r = rb->GetAdjustedLocation();
  // Drag the right edge 10 pixels to the right.
  view.SimulateMouseDown(TMouseButton::mbLeft, ssLeft, static_cast<int>(r.Right), static_cast<int>(r.Top + 20));
  view.SimulateMouseMove(ssLeft, static_cast<int>(r.Right) + 10, static_cast<int>(r.Top + 20));
  view.SimulateMouseUp(TMouseButton::mbLeft, 0, static_cast<int>(r.Right) + 10, static_cast<int>(r.Top + 20));
  EXPECT_EQ(pic->Location(), FloatRect(50, 20, 110, 60));
  // One move gives one call; the press and the release report nothing.
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0], TDragState::dsSizeR);
  // A drag from inside moves the layer; the move also goes through OnResizing.
  rb->OnResizing = [&](TRubberbandLayer*, const TFloatRect&, TFloatRect&, TDragState d, TShiftState) { states.push_back(d); };
  const TFloatRect r2 = rb->GetAdjustedLocation();
  const int cx = static_cast<int>((r2.Left + r2.Right) / 2), cy = static_cast<int>((r2.Top + r2.Bottom) / 2);
  view.SimulateMouseDown(TMouseButton::mbLeft, ssLeft, cx, cy);
  view.SimulateMouseMove(ssLeft, cx - 5, cy + 3);
  view.SimulateMouseUp(TMouseButton::mbLeft, 0, cx - 5, cy + 3);
  // A move shifts both edges by the same amount, -5 and +3, and keeps the size at 60 x 40.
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
  // The layer is 10 wide, so this pull would carry the right edge past the left one. The width
  // stops at 1 and the left edge stays at 50. No release is sent, because the location already
  // changes during the move.
  view.SimulateMouseMove(ssLeft, static_cast<int>(r.Right) - 50, static_cast<int>(r.Top + 20));
  EXPECT_EQ(pic->Location(), FloatRect(50, 20, 51, 60));
}

TEST(LayerCollection, RemovingTheChildReleasesTheRubberband) {
  TLayerCollection layers;
  auto* a = layers.Add<TBitmapLayer>();
  auto* rb = layers.Add<TRubberbandLayer>();
  rb->SetChildLayer(a);
  EXPECT_EQ(layers.IndexOf(rb), 1);
  // The deletion has to reach two places: the collection, where the rubberband moves up from index
  // 1 to 0, and the rubberband, whose child pointer would otherwise dangle.
  delete a;
  EXPECT_EQ(rb->ChildLayer(), nullptr);
  EXPECT_EQ(layers.Count(), 1);
  EXPECT_EQ(rb->Index(), 0);
  auto* b = layers.Add<TPositionedLayer>();
  // The back is index 0, so the layer added last becomes the first item.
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
    t.Translate(-4.5, -3.5);
    // The factor is about 1.00023. Scaled about the centre, the outermost pixels move by about
    // 0.001 pixel, too little to pick another source pixel with the nearest filter and worth at
    // most one level with the linear one.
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
  const TFloatRect b = t.GetTransformedBounds();
  // The rotation is about the origin and carries the picture to y from -4 to 0. Moving it by its
  // own bounds brings it back into the 2 x 4 destination.
  t.Translate(-b.Left, -b.Top);
  TBitmap32 dst(2, 4);
  Transform(dst, src, t);
  // The top-right source pixel (3, 0) lands at the top-left.
  EXPECT_EQ(dst.Pixel(0, 0), 0xFF000003u);
  // The bottom-left source pixel (0, 1) has the value 4 and ends at the bottom right.
  EXPECT_EQ(dst.Pixel(1, 3), 0xFF000004u);
}

TEST(FileLister, MatchesMasksWithoutCaseKeepsPlainFilesAndSorts) {
  lvxtest::TempProgramFolder folder;
  for (const char* n : {"b.JPG", "a.jpg", "C.png", "d.txt", "e.Jpeg"}) folder.Write(n, "x");
  QDir().mkpath(folder.File("sub.jpg"));
  // The pipe and the folder above both match the mask but are not plain files. Opening a pipe for
  // reading can block until a writer appears, so it must be left out by its type.
  ASSERT_EQ(::mkfifo(folder.File("fifo.jpg").toLocal8Bit().constData(), 0600), 0);
  const QStringList got = vcl::ListFiles(folder.Path(), "*.jpg;*.jpeg;*.png");
  // The order ignores case; by byte value "C.png" would come first.
  EXPECT_EQ(got, (QStringList{"a.jpg", "b.JPG", "C.png", "e.Jpeg"}));
  // Starts as true so that the check below proves the call has written it.
  bool ok = true;
  EXPECT_TRUE(vcl::ListFiles(folder.File("missing"), "*.*", &ok).isEmpty());
  EXPECT_FALSE(ok);
  EXPECT_FALSE(vcl::IsRegularFile(folder.File("fifo.jpg")));
}

TEST(IniFile, SectionsAndKeysIgnoreCase) {
  lvxtest::TempProgramFolder folder;
  // The CR LF line ends must not become part of a value, or the file name would carry a trailing
  // CR.
  folder.Write("f.INI", "[Frame]\r\nMaskFileName=m1.png\r\n[Inviso]\r\nx0=12\r\ny0=abc\r\n");
  vcl::TIniFile ini(folder.File("f.INI"));
  EXPECT_EQ(ini.ReadString("frame", "maskfilename", ""), "m1.png");
  EXPECT_EQ(ini.ReadInteger("Inviso", "x0", 0), 12);
  // Text that is not a number gives the default, just as a missing key does in the next check.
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
  // The hook stands in for the modal loop, and its return value becomes the result of ShowModal.
  vcl::SetModalHook([&](vcl::TForm& f) {
    log.push_back("hook");
    vcl::ShowMessage("inside");  // focus comes back to the dialog afterwards
    return vcl::mrOk;
  });
  lvxtest::MessageCatcher catcher;
  EXPECT_EQ(form.ShowModal(), vcl::mrOk);
  // Both handlers are global and refer to local variables, so they are removed before the function
  // returns.
  vcl::SetModalHook(nullptr);
  vcl::SetMainActivateHandler(nullptr);
  // The form is activated twice, once when shown and once when the message inside the hook closes.
  // The main handler runs last, after the modal run has ended.
  EXPECT_EQ(log, (std::vector<std::string>{"show", "activate", "hook", "activate", "main"}));
  EXPECT_EQ(catcher.Count(), 1);
  EXPECT_EQ(catcher.shown[0].title, "Lumivex");
  EXPECT_EQ(catcher.shown[0].buttons, (std::vector<QString>{"ANO"}));
}
