/*
 * Runs the postcard pop-up from building its parts to saving the finished card. `onRender` builds
 * tabs, card and eraser box; the bar cells then report taps and drops to `ui1Event`, `ui2Event`
 * and `ui3Event`, which recolour the pen, place a stamp or change the frame. Drawing, stamping and
 * framing all set `_creatCard`, and `afterQuit` saves a picture only when it is set. `_canTouch`
 * opens the pop-up after its entrance, `_canTouchUi` locks the tabs during their animation, and
 * both are cleared on quitting. Delayed steps hold weak pointers or handles, since a node may be
 * gone by then.
 */
#include "app/christmashouse/node/popup/PopupCard.h"

#include <cmath>

#include "app/christmashouse/layer/MainLayer.h"
#include "app/christmashouse/node/S_postCard.h"
#include "engine/action.h"
#include "engine/shot.h"
#include "host/package.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

namespace {
const char* kTabSound[3] = {"sfx26106079", "sfx26106078", "sfx26106079"};
std::string n(int i) { return std::to_string(i); }
// These are the pictures in the bar cells; the dragged stamp and frame use others, chosen in
// `CardItem::createMoveNode`.
std::string itemPicture(int tab, int id) {
  if (tab == 2) return "christmashouse/static/christmaspopup/2/" + n(id) + ".png";
  return "christmashouse/static/popup/" + n(tab) + "/" + n(id) + ".png";
}
// Channels go from 0 to 255 to 0 to 1: 255 becomes 1 and 51 becomes 0.2; alpha is full.
Color4F colorOf(Color3 c) { return Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1); }
}  // namespace

void PopupCard::ctor(const PopupParams& params) {
  BasePopup::ctor(params);
  if (params.layer) _layer = Handle<Node>(params.layer->self());
  _creatCard = false;
  _canTouch = false;
}

// The order matters: `loadEarserBox` hands `_card` to the eraser, so the card must have been made
// by then.
void PopupCard::onRender() {
  BasePopup::onRender();
  loadButton();
  loadUi();
  loadCard();
  loadEarserBox();
}

void PopupCard::loadUi() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  frame->setPosition(V.w_2 - 50, 250 + float(globals.Y_OFFSET()));
  Sprite::create("christmashouse/static/popup/ui/btnbg.png")->p(817, 225)->to(frame, -1);
  Sprite::create("christmashouse/static/popup/ui/bar1.png")->p(694, 220)->to(frame, 1);
  std::weak_ptr<PopupCard> wp = selfAs<PopupCard>();
  for (int t = 1; t <= 3; ++t) {
    Tab& tb = tab(t);
    auto button = Sprite::create("christmashouse/static/popup/ui/btn1.png");
    button->setAnchorPoint({0, 0.5f});
    // The three buttons stand 125 apart, at y 350, 225 and 100. The position is stored because
    // `onUiButton` works out the chosen and resting places from it.
    tb.pos = Point(710, 350 - 125.f * float(t - 1));
    button->p(tb.pos)->to(frame, -1);
    auto icon = Sprite::create("christmashouse/static/popup/ui/" + n(t) + "_1.png");
    icon->p(97, 48)->to(button.get(), 1);
    ScrollviewParams sp;
    sp.contentSize = Size(120, 380);
    sp.showNum = 4;
    for (int id = 1; id <= kItems[t - 1]; ++id) {
      ItemParams ip;
      ip.imgName = "christmashouse/static/popup/ui/grid.png";
      ip.image = itemPicture(t, id);
      ip.id = id;
      ip.barId = t;
      ip.popup = this;
      ip.layer = _layer.get();
      sp.items.push_back(BaseItem::create<CardItem>(ip));
    }
    auto bar = BaseScrollview::create<CardScrollview>(sp);
    // All three bars lie on the same spot; `onUiButton` shows one and hides the others.
    bar->p(694, 220)->to(frame, 50);
    tb.button = Handle<Sprite>(button);
    tb.pattern = Handle<Sprite>(icon);
    tb.bar = Handle<CardScrollview>(bar);
    button->bindTouch({[wp, t](float, float, const Touches&) {
                         auto p = wp.lock();
                         return p && p->onTabTouch(t) ? int(SIGN_TOUCH_BEGAN_SWALLOWS) : int(SIGN_TOUCH_NONE);
                       },
                       nullptr, nullptr, nullptr});
  }
  onUiButton(1);
}

void PopupCard::loadCard() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  auto card = Card::create(this, _layer.get());
  card->p(327.5f, 220.4f)->to(frame, 2);
  _card = Handle<Card>(card);
  // This hidden sprite only marks where a stamp goes; `ui2Event` reads its centre.
  auto ref = Sprite::create("christmashouse/static/popup/2/stamp/1.png");
  ref->setVisible(false);
  ref->p(460, 283)->to(card.get(), 11);
  _stamp = Handle<Sprite>(ref);
  Size cs = card->getContentSize();
  // Two frame sprites make the change of frame a crossfade: `_frame1` shows the outgoing picture
  // and starts transparent, `_frame2` shows the current one and stays hidden until a frame is
  // first dropped.
  for (int i = 0; i < 2; ++i) {
    auto f = Sprite::create("christmashouse/static/popup/3/frame/3.png");
    f->setScale(1.01f);
    f->p(cs.width / 2, cs.height / 2)->to(card.get(), 11);
    if (i == 0) {
      f->setOpacity(0);
      _frame1 = Handle<Sprite>(f);
    } else {
      f->setVisible(false);
      _frame2 = Handle<Sprite>(f);
    }
  }
}

void PopupCard::loadEarserBox() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  auto box = Sprite::create("christmashouse/static/popup/earserBox.png");
  box->setAnchorPoint({0, 0});
  box->p(23.8f, 22.1f)->to(frame, 10);
  box->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_NONE); }, nullptr, nullptr, nullptr});
  _earserBox = Handle<Sprite>(box);
  CardToolParams tp;
  tp.popup = this;
  tp.layer = _layer.get();
  tp.card = _card.get();
  tp.earserBox = box.get();
  auto e = CardEarser::create(tp);
  // As a child of the box the eraser rests at the box's middle, the same point
  // `CardEarser::onTouchEnded` sends it back to.
  e->p(box->getContentSize().width / 2, box->getContentSize().height / 2)->to(box.get(), 999);
  _earser = Handle<CardEarser>(e);
}

void PopupCard::onEnter() {
  BasePopup::onEnter();
  // Entering again must not put the tabs back to the first one, so this runs once.
  if (!_entered) {
    _entered = true;
    onUiButton(1);
    updateTouchItem(1, _inScreenPenId);
  }
}

void PopupCard::afterEnter() { _canTouch = true; }

bool PopupCard::onTabTouch(int t) {
  if (!_canTouchUi || _isQuit) return false;
  // The tabs stay locked until the closing step of the action below frees them, so two switches
  // cannot overlap.
  _canTouchUi = false;
  soundEffect.playEffect(kTabSound[t - 1]);
  Tab& tb = tab(t);
  Sprite* button = tb.button.get();
  // A tab that is already chosen stands 10 to the right and only bounces. Another one slides from
  // 710 to 720, which is where `onUiButton` then sets it.
  float dx = tb.isPitchOn ? 0 : tb.offset;
  tb.isPitchOn = true;
  std::weak_ptr<PopupCard> wp = selfAs<PopupCard>();
  button->runAction(act::sequence(
      {act::spawn({act::ease(act::moveBy(0.2, {dx, 0}), "backin"),
                   act::sequence({act::scaleBy(0.1, 0.8f, 0.8f), act::scaleTo(0.1, 1, 1)})}),
       act::fn([wp, t] {
         auto p = wp.lock();
         if (!p) return;
         p->_canTouchUi = true;
         p->onUiButton(t);
       })}));
  return true;
}

// Brings all three tabs into line with the chosen one. Places are set from the stored position,
// not added to the current one, so repeated calls do not make a button drift.
void PopupCard::onUiButton(int chosen) {
  for (int t = 1; t <= 3; ++t) {
    Tab& tb = tab(t);
    Sprite* button = tb.button.get();
    Sprite* icon = tb.pattern.get();
    CardScrollview* bar = tb.bar.get();
    if (!button || !icon) continue;
    bool on = t == chosen;
    button->setPositionX(tb.pos.x + (on ? 10 : 0));
    button->display(on ? "christmashouse/static/popup/ui/btn2.png" : "christmashouse/static/popup/ui/btn1.png");
    icon->setPosition(on ? Point(98, 53) : Point(97, 48));
    icon->display("christmashouse/static/popup/ui/" + n(t) + (on ? "_2.png" : "_1.png"));
    if (bar) bar->setVisible(on);
    tb.isPitchOn = on;
  }
  // A pen belongs to the crayon tab; choosing stamps or frames sends it away.
  if (chosen != 1)
    if (CardPen* pen = _pen.get(); pen && !isNodeGone(pen)) pen->quit();
}

// Clears the mark on every cell of one bar, then marks the given crayon. Stamp and frame cells are
// never left marked, and id 0 leaves no crayon marked either. `barId` must be 1 to 3, as `tab`
// throws on anything else.
void PopupCard::updateTouchItem(int barId, int id) {
  CardScrollview* bar = tab(barId).bar.get();
  if (!bar) return;
  for (auto& item : bar->_items)
    if (item) item->_isTouch = false;
  if (barId == 1 && id != 0)
    for (auto& item : bar->_items)
      if (item && item->_id == id) item->_isTouch = true;
}

bool PopupCard::ui1Event(int id, Node* move) {
  CardPen* pen = _pen.get();
  if (!pen || isNodeGone(pen)) return false;
  // A dragged crayon has already become the pop-up's pen in `createMoveNode`, so nothing is left
  // to do. What follows is for a tap, which recolours the pen that is out.
  if (move) return true;
  Node* layer = _layer.get();
  if (!layer) return false;
  CardScrollview* bar = tab(1).bar.get();
  BaseItem* cell = nullptr;
  if (bar)
    for (auto& item : bar->_items)
      if (item && item->_id == id) cell = item.get();
  Point from = cell ? cell->convertToWorldSpace(Point(cell->getContentSize().width / 2, cell->getContentSize().height / 2))
                    : pen->convertToWorldSpace(Point());
  auto spark = Tool.createParticle("zhijia_tuowei", layer, false);
  spark->setLocalZOrder(500);
  spark->setPosition(layer->convertToNodeSpace(from));
  // Crayon 8 has no colour, so the spark and the burst keep the colours of their particle files.
  auto color = crayonColor(id);
  if (color) {
    spark->setStartColor(colorOf(*color));
    spark->setEndColor(colorOf(*color));
  }
  // The target is taken once, at the tap: the spark flies to where the pen was then, even if it is
  // moved meanwhile.
  Point to = layer->convertToNodeSpace(pen->convertToWorldSpace(Point()));
  Handle<CardPen> penH(pen->selfAs<CardPen>());
  ParticleSystem* s = spark.get();
  // The spark reaches the pen after 0.3 s and the pen changes crayon then; sound and burst follow
  // 0.5 s later, and last the spark removes itself.
  spark->runAction(act::sequence(
      {act::jumpTo(0.3, to, 100, 1), act::fn([penH, id] {
         if (CardPen* p = penH.get()) p->changeColor(id);
       }),
       act::delay(0.5), act::fn([penH, color] {
         soundEffect.playEffect("sfx26107098");
         if (CardPen* p = penH.get()) {
           auto burst = Tool.createParticle("qun1", p, true);
           burst->setPosition(70, 70);
           if (color) {
             burst->setStartColor(colorOf(*color));
             burst->setEndColor(colorOf(*color));
           }
         }
       }),
       act::remove()}));
  (void)s;
  return true;
}

bool PopupCard::ui2Event(int, Node* move) {
  auto* m = dynamic_cast<CardMove*>(move);
  Card* card = _card.get();
  if (!m || !card) return false;
  // Overlapping the card anywhere is enough; the stamp lands on the marked spot, not where it was
  // dropped.
  bool hit = card->getBoundingBoxWorld().intersectsRect(m->getBoundingBoxWorld());
  if (hit) {
    setCreatCard();
    if (Sprite* old = card->_stamp.get()) {
      // The old stamp stays for 2 s under the new one's sticking animation, so the place is not
      // bare meanwhile. The handle is cleared at once because `creatImg` fills it with the new
      // stamp.
      old->runAction(act::sequence({act::delay(2), act::remove()}));
      card->_stamp.reset();
    }
    Sprite* ref = _stamp.get();
    Point spot = ref ? ref->convertToWorldSpace(Point(ref->getContentSize().width / 2, ref->getContentSize().height / 2))
                     : card->convertToWorldSpace(Point());
    Sprite* stamp = card->creatImg(m->_imagePath, spot);
    Handle<Sprite> sh(stamp->selfAs<Sprite>());
    actionFn.stickerPaper(stamp, m->_imagePath, "christmashouse/static/popup/2/stamp/base.png", 1, 3.5f, [sh] {
      if (Sprite* s = sh.get()) {
        auto ps = Tool.createParticle("mail_youpiao", s);
        ps->setPosition(s->getContentSize().width / 2, s->getContentSize().height / 2);
      }
    });
    // The dragged picture goes last, after its path has been read for the new stamp.
    m->removeFromParent();
  }
  return hit;
}

bool PopupCard::ui3Event(int id, Node* move) {
  auto* m = dynamic_cast<CardMove*>(move);
  Card* card = _card.get();
  Sprite* f1 = _frame1.get();
  Sprite* f2 = _frame2.get();
  if (!m || !card || !f1 || !f2) return false;
  bool hit = card->getBoundingBoxWorld().intersectsRect(m->getBoundingBoxWorld());
  if (hit) {
    setCreatCard();
    // The first frame has no earlier one to fade out. From the second on, `_frame1` appears in
    // full and fades over 0.4 s, as long as the new frame takes to swell from 0.9 to 1.1 and
    // settle at 1.
    if (_isNotFirst) {
      f1->setOpacity(255);
      f1->runAction(act::fadeTo(0.4, 0));
    }
    _isNotFirst = true;
    std::string picture = "christmashouse/static/popup/3/frame/" + n(id) + ".png";
    // A pop still running from the previous frame would fight over the scale.
    f2->stopAllActions();
    f2->setVisible(true);
    f2->display(picture);
    f2->setScale(0.9f);
    Handle<Sprite> h2(f2->selfAs<Sprite>()), h1(f1->selfAs<Sprite>());
    f2->runAction(act::sequence({act::ease(act::scaleTo(0.3, 1.1f, 1.1f), "sineout"),
                                 act::ease(act::scaleTo(0.1, 1, 1), "backin"), act::fn([h1, h2, picture] {
                                   Sprite* s2 = h2.get();
                                   if (!s2) return;
                                   // The sparkle belongs to another package; without it none shows.
                                   const char* sparkle = "particles/bakery_allbling.plist";
                                   if (TextureCache::instance().resolve(sparkle)) {
                                     auto ps = P.newParticle(sparkle);
                                     ps->setPosition(s2->getContentSize().width / 2, s2->getContentSize().height / 2);
                                     s2->addChild(ps, 500);
                                     ps->runAction(act::sequence({act::delay(2), act::remove()}));
                                   }
                                   // Once the new frame has settled, the transparent `_frame1`
                                   // takes its picture, ready to be the outgoing one at the next
                                   // change.
                                   if (Sprite* s1 = h1.get()) s1->display(picture);
                                 })}));
    m->removeFromParent();
  }
  return hit;
}

void PopupCard::onCloseButton() {
  // Closing is refused until `afterEnter` has set `_canTouch`, and again once quitting has begun.
  if (_isQuit || !_canTouch) return;
  _isTouch = true;
  _canTouchUi = false;
  for (auto& tb : _uis)
    if (CardScrollview* bar = tb.bar.get()) bar->_canTouch = false;
  stopAllActions();
  BasePopup::onCloseButton();
}

void PopupCard::startQuit() {
  _canTouch = false;
  _canTouchUi = false;
  for (auto& tb : _uis)
    if (CardScrollview* bar = tb.bar.get()) bar->_canTouch = false;
  // The pen hangs on the layer, not on the pop-up's frame, so it has to be sent away separately.
  if (CardPen* pen = _pen.get(); pen && !isNodeGone(pen)) pen->quit();
}

void PopupCard::onExitTransitionStart() {
  // Leaving the place with the pop-up open: the card and its prop are kept at once.
  _leaving = true;
  BasePopup::onExitTransitionStart();
}

int PopupCard::storedCardIndex() {
  auto v = ST.getNumber(kIndexKey);
  if (!v) return 0;
  double d = *v;
  // Written as `!(d >= 0)` so that a NaN is caught along with negative numbers. A stored 4 gives
  // 4, while 2.5 or -1 is logged and gives 0. The upper limit keeps both the cast and the later +
  // 1 within an int.
  if (!(d >= 0) || d != std::floor(d) || d > 1e9) {
    release_print("[CHRISTMASHOUSE] card counter is not a whole number, counted as 0:", d);
    return 0;
  }
  return int(d);
}

std::pair<int, std::string> PopupCard::shotDrawCard() {
  Card* card = _card.get();
  // With 4 stored the new card is number 5. The counter is written only after the card and the
  // path are known, so a failure here uses up no number.
  int number = storedCardIndex() + 1;
  auto path = S_postCard::cardPath(number);
  if (!card || !path) {
    release_print("[CHRISTMASHOUSE] postcard not saved: no picture folder");
    return {0, ""};
  }
  ST.setNumber(kIndexKey, number);
  // After the counter has fallen back to 0 a number can come up again. The cached frame for that
  // path is then dropped, or the old picture could be shown in place of the new one.
  if (IO.exists(*path)) R.removeSpriteFrameByImageName(*path);
  IO.makeDirs(std::filesystem::path(*path).parent_path().string());
  // The card is shot at its own size, whatever the frame's closing scale.
  Sprite* frame = _frame.get();
  float frameScale = frame ? frame->getScale() : 1;
  if (frame) frame->setScale(1);
  float popupScale = getScale();
  setScale(1);
  // The card shrinks to about 0.990 while the shot keeps its full size, so a child at scale 1.01
  // fits exactly: 1.01 / 1.01 = 1. For a card 600 wide the shot is 600 and the card itself about
  // 594.
  card->setScale(1 / 1.01f);
  Size cs = card->getContentSize();
  // The centre is converted after the scales are set, since they shift where the card lies in
  // world space.
  Point centre = card->convertToWorldSpace(Point(cs.width / 2, cs.height / 2));
  ShotParams sp;
  sp.rect = Rect(centre.x - cs.width / 2, centre.y - cs.height / 2, cs.width, cs.height);
  sp.nodes = {card->self()};
  sp.path = *path;
  sp.renderBackground = true;
  sp.backgroundColor = Color4B(0, 0, 0, 0);
  std::string written = SO.shot(sp);
  // The scales go back in place after the shot, so the pop-up looks as it did before.
  card->setScale(1);
  setScale(popupScale);
  if (frame) frame->setScale(frameScale);
  return {number, written.empty() ? *path : written};
}

void PopupCard::afterQuit() {
  // (The base gives the banner back as the pop-up closes.)
  if (auto* ml = mainLayer(); ml && ml->_cardMask.get()) {
    ml->_cardMask.get()->removeFromParent();
    ml->_cardMask.reset();
  }
  if (!_creatCard) return;
  auto [number, path] = shotDrawCard();
  if (number == 0) return;
  auto* ml = mainLayer();
  auto* box = ml ? dynamic_cast<S_postCard*>(ml->_postCard.get()) : nullptr;
  // The picture and counter are already stored here, so a missing box only means that no card is
  // dropped in. The last argument is true when the place is being left, whether this pop-up
  // noticed it or `LifeTool` did.
  if (box && !isNodeGone(box)) box->loadFinshCard(path, number, _leaving || LifeTool.leaving);
}

TOWN_PACKAGE_CLASS("christmashouse", PopupCard::kModule, PopupCard);

}  // namespace town::christmashouse
