/*
 * Runs the furnishing mode of a DIY place, from the button and the item bar to building, moving,
 * flipping and removing pieces. diyroomInit() has to come first, because it makes the node that
 * the button and the bar hang on. Two touch handlers drive the rest: the bar's turns an item into
 * a piece through makePiece(), and the overlay's picks up pieces already standing. Both hand a
 * released piece to landPiece(), which finds its resting place and depth and saves it. The mode,
 * the selection and the widgets are kept in the layer's DiyFrame, and a layer without one is
 * mostly left alone.
 */
#include "host/diy/diyroom_tool.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>

#include "engine/action.h"
#include "engine/error.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "host/diy/diy_furni_button.h"
#include "host/diy/base_furniture.h"
#include "host/diy/diy_package.h"
#include "host/diy/furnishing_tap.h"
#include "host/floor_fall.h"
#include "host/layers/base_diy_main_layer.h"
#include "host/layers/multistorey_main_layer2.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_host_furniture.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/query.h"

namespace town {

DiyroomToolT DiyroomTool;

namespace {

// A static node that asks to take its taps in furnishing mode.
bool tapsWhileFurnishing(const LifeNode* n) {
  auto* t = dynamic_cast<const FurnishingTapTarget*>(n);
  return t && t->tapsWhileFurnishing();
}

// How far a finger has to travel before a touch scrolls the bar or moves a piece; less than that
// in the overlay is a tap.
constexpr float kSlop = 10;
constexpr float kBarMoveTime = 0.25f;

std::string lower(std::string s) {
  // The cast matters because std::tolower is undefined for the negative values a plain char can
  // hold.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The picture a catalogue entry shows in the bar.
std::string iconPicture(const Value& entry) {
  // A given `imgName` wins. Otherwise the path comes from class and tag: "S_sofa" without a tag
  // gives "diyroom/static/s_sofa/1.png".
  Value p = entry.get("params");
  if (p.get("imgName").isString()) return p.get("imgName").asString();
  return "diyroom/static/" + lower(entry.get("node").asString()) + "/" + std::to_string(p.get("tag").asInt(1)) +
         ".png";
}

Point stripPointOf(const Point& world) {
  Strip* s = LifeTool.strip();
  // Without a strip the world point comes back unchanged.
  return s ? s->convertToNodeSpace(world) : world;
}

bool isWallPiece(LifeNode* n) { return n && n->_myInfo.get("params").get("isPlaceWall").truthy(); }

}  // namespace

// ---------------- Bar ----------------

void DiyContentBar::loadCatalogue(const Value& catalogue) {
  setContentSize(Size(V.w, kHeight));
  setAnchorPoint({0, 0});
  auto back = LayerColor::create(Color4B(255, 244, 214, 230), Size(V.w, kHeight));
  back->setTouchHitTest(false);
  back->to(this, 0);
  auto row = Node::create();
  row->to(this, 1);
  _row = row;
  // The centre of the next item. Item n, counted from 0, stands at (n + 0.5) * kItemWidth, and
  // loadPropsList() relies on this spacing when it turns an index into a scroll offset.
  float x = kItemWidth / 2;
  for (size_t ci = 0; ci < catalogue.size(); ++ci) {
    Value cat = catalogue.at(ci);
    int category = cat.get("category").asInt(1);
    Value groups = cat.get("groups");
    for (size_t g = 0; g < groups.size(); ++g) {
      Value group = groups.at(g);
      int gi = group.get("group").asInt(1);
      Value entries = group.get("items");
      for (size_t k = 0; k < entries.size(); ++k) {
        Value entry = entries.at(k);
        // A skipped entry neither joins `_items` nor moves `x`, so an item's index and its place
        // in the row stay in step.
        if (!entry.get("node").isString()) {
          release_print("[DIY] catalogue entry without a class skipped");
          continue;
        }
        auto item = std::make_shared<DiyContentItem>();
        item->setContentSize(Size(kItemWidth - 10, kHeight - 20));
        item->setAnchorPoint({0.5f, 0.5f});
        // Deep copies, so what is later written into an item's info does not reach the catalogue
        // table.
        Value info = Value::object({{"node", entry.get("node")},
                                    {"params", entry.get("params").isTable() ? entry.get("params").deepCopy()
                                                                              : Value::table()}});
        if (entry.get("child").isTable()) info["child"] = entry.get("child").deepCopy();
        item->_info = info;
        item->_groupIndex = gi;
        item->_category = category;
        item->_isHolder = entry.get("holder").truthy();
        auto icon = Sprite::create(iconPicture(info));
        float w = icon->getContentSize().width, h = icon->getContentSize().height;
        // Shrinks a picture to its cell but does not enlarge it: one twice as wide as the cell
        // allows gets 0.5, a small one stays at 1. The lower bound of 1 prevents a division by
        // zero for a picture without a size.
        float fit = std::min(1.0f, std::min((kItemWidth - 20) / std::max(w, 1.0f), (kHeight - 30) / std::max(h, 1.0f)));
        icon->setScale(fit);
        icon->p(item->getContentSize().width / 2, item->getContentSize().height / 2)->to(item.get(), 1);
        item->_content = Handle<Sprite>(icon);
        item->p(x, kHeight / 2)->to(row.get(), 1);
        _items.push_back(Handle<DiyContentItem>(item));
        x += kItemWidth;
      }
    }
  }
  // After n items `x` is half an item past the last cell, so this gives n * kItemWidth, and 0 for
  // an empty catalogue.
  row->setContentSize(Size(x - kItemWidth / 2, kHeight));
}

void DiyContentBar::enter(std::function<void()> cb, bool keepGroup, bool instant) {
  _isEnter = true;
  show();
  // Also stops a quit() still under way, whose last step would hide the bar that was just shown.
  stopAllActions();
  if (!keepGroup && _pendingGroupIndex) loadPropsList(*_pendingGroupIndex);
  if (instant) {
    setPosition(0, 0);
    if (cb) cb();
    return;
  }
  runAction(act::sequence({act::moveTo(kBarMoveTime, Point(0, 0)), act::fn([cb] {
                             if (cb) cb();
                           })}));
}

void DiyContentBar::quit(std::function<void()> cb, bool instant) {
  // Cleared before the slide starts, so the bar takes no new touch on its way out and a piece
  // released over it lands instead of being removed.
  _isEnter = false;
  stopAllActions();
  if (instant) {
    setPosition(0, -kHeight);
    hide();
    if (cb) cb();
    return;
  }
  Handle<Node> h(self());
  runAction(act::sequence({act::moveTo(kBarMoveTime, Point(0, -kHeight)), act::fn([h, cb] {
                             if (auto* n = h.get()) n->hide();
                             if (cb) cb();
                           })}));
}

void DiyContentBar::scrollBy(float dx) {
  if (!_row) return;
  float width = _row->getContentSize().width + kItemWidth / 2;
  // A row narrower than the view gets a lower limit of 0 and cannot scroll.
  float lo = std::min(0.0f, V.w - width);
  _rowX = std::clamp(_rowX + dx, lo, 0.0f);
  _row->setPositionX(_rowX);
}

Rect DiyContentBar::takeOutArea() const {
  // Measured from the parent, not from the bar's own position, so the area stays put while the bar
  // slides in or out.
  Point o = getParent() ? getParent()->convertToWorldSpace(Point(0, 0)) : Point(0, 0);
  return Rect(o.x, o.y, V.w, kHeight);
}

DiyContentItem* DiyContentBar::itemAt(const Point& world) const {
  for (auto& h : _items)
    if (auto* it = h.get(); it && it->getBoundingBoxWorld().containsPoint(world)) return it;
  return nullptr;
}

// ---------------- Helpers ----------------

bool isMovableDiyPiece(LifeNode* n) {
  // Only direct children of the strip count. Columns and the textured surfaces are DIY nodes too,
  // but they are not to be dragged, deleted or counted as pieces.
  if (!n || isNodeGone(n) || n->_myType != "StaticNode") return false;
  if (n->getParent() != LifeTool.strip()) return false;
  if (!n->_myInfo.get("params").get("isDiyroom").truthy()) return false;
  return n->className() != "S_column" && !dynamic_cast<S_base_texture*>(n);
}

Point clampIntoPolygon(const Polygon& poly, Point p) {
  // Fewer than three corners enclose nothing, so the point is left as it is.
  if (poly.size() < 3) return p;
  float minX = poly[0].x, maxX = poly[0].x;
  for (auto& q : poly) minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
  p.x = std::clamp(p.x, minX + 1, maxX - 1);
  std::vector<float> ys;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point &a = poly[j], &b = poly[i];
    // Each edge includes one end and leaves out the other, so a corner shared by two edges is not
    // counted twice and the crossings come in pairs. A vertical edge matches neither test, which
    // rules out a division by zero.
    if ((a.x <= p.x && b.x > p.x) || (b.x <= p.x && a.x > p.x)) ys.push_back(a.y + (p.x - a.x) * (b.y - a.y) / (b.x - a.x));
  }
  std::sort(ys.begin(), ys.end());
  float bestY = p.y, bestD = -1;
  // Sorted crossings pair up as the inside spans at this x, and the nearest span wins. With
  // crossings 0, 100, 200 and 300 and a y of 130, the candidates are 99 and 201, and 99 is taken.
  for (size_t i = 0; i + 1 < ys.size(); i += 2) {
    float y = std::clamp(p.y, ys[i] + 1, std::max(ys[i] + 1, ys[i + 1] - 1));
    float d = std::fabs(y - p.y);
    if (bestD < 0 || d < bestD) bestD = d, bestY = y;
  }
  p.y = bestY;
  return p;
}

// ---------------- Tool ----------------

void DiyroomToolT::loadDiyUi(BaseMainLayer* layer) {
  if (!diyFrameOf(layer)) return;
  if (!layer || !diyFrameOf(layer)->_diyUiEmpty) return;
  TextureCache::instance().setManifestSize("common/diy/btn.png", Size(100, 100));
  TextureCache::instance().setManifestSize("common/diy/btn_content.png", Size(70, 70));
  auto ui = std::make_shared<DiyUi>();
  ui->display("common/diy/btn.png");
  ui->p(getButtonX_Right(), V.h - 150 - float(globals.Y_OFFSET()) / 2)->to(diyFrameOf(layer)->_diyUiEmpty.get(), 10);
  auto face = Sprite::create("common/diy/btn_content.png");
  face->p(ui->getContentSize().width / 2, ui->getContentSize().height / 2)->to(ui.get(), 1);
  ui->_content = Handle<Sprite>(face);
  loadDiyUiExtras(ui.get());
  Handle<BaseMainLayer> hl(std::static_pointer_cast<BaseMainLayer>(layer->self()));
  // The button owns the touch node and that owns this closure; a strong pointer here would keep
  // the button alive in a circle.
  std::weak_ptr<DiyUi> wu = ui;
  // Swallows on every path, so a tap on a blocked button does not reach the room behind it.
  ui->_touchNode->bindTouch({[hl, wu](float, float, const Touches&) {
                               auto u = wu.lock();
                               BaseMainLayer* l = hl.get();
                               if (!u || !l || !u->_canTouch || u->_ignoreTouch || !diyFrameOf(l) || l->_noTouch)
                                 return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                               if (DiyUiTouchNode* t = u->_touchNode.get(); t && t->_ignoreTouch)
                                 return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                               DiyroomTool.toggle(l);
                               return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                             },
                             nullptr, nullptr, nullptr});
  diyFrameOf(layer)->_diyUi = Handle<Node>(ui);
  loadDiyFurniButton(layer);
}

void DiyroomToolT::diyroomInit(BaseMainLayer* layer) {
  DiyFrame* f = diyFrameOf(layer);
  // A second call stops here, so the holder is made once and the column list is not emptied again.
  if (!f || f->_diyUiEmpty) return;
  f->_diyColumns.clear();
  auto holder = Node::create();
  holder->setName("diyUiEmpty");
  holder->to(layer, 20);
  f->_diyUiEmpty = holder;
}

void DiyroomToolT::loadDiyroomModule(BaseMainLayer* layer) {
  if (!diyFrameOf(layer)) return;
  // The button comes first, because loading the bar also fills the button's category list.
  loadDiyUi(layer);
  loadDiyContentUi(layer);
}

void DiyroomToolT::loadDiyContentUi(BaseMainLayer* layer) {
  if (!diyFrameOf(layer)) return;
  if (!layer || !diyFrameOf(layer)->_diyUiEmpty) return;
  auto bar = std::make_shared<DiyContentBar>();
  Value catalogue;
  if (Package* pkg = PackageRegistry::instance().current(); pkg && pkg->hasTable("DiyCatalogue")) {
    std::string err;
    catalogue = pkg->table("DiyCatalogue", &err);
    if (catalogue.isNil()) release_print("[DIY] item catalogue could not be read:", err);
  }
  // A package with no catalogue, or an unreadable one, still gets a bar, only an empty one.
  bar->loadCatalogue(catalogue.isTable() ? catalogue : Value::table());
  if (auto* ui = dynamic_cast<DiyUi*>(diyFrameOf(layer)->_diyUi.get())) setDiyUiCategories(ui, catalogue);
  bar->setPosition(0, -DiyContentBar::kHeight);
  bar->hide();
  bar->to(diyFrameOf(layer)->_diyUiEmpty.get(), 5);
  diyFrameOf(layer)->_diyContentBar = Handle<Node>(bar);

  // Bar touches: sideways scrolls the row, upwards takes a piece out.
  struct Drag {
    // `item` is the entry under the finger and `piece` what was built from it. Taking a piece out
    // fills the second and clears the first, so one touch builds one piece at most.
    Handle<DiyContentItem> item;
    Handle<LifeNode> piece;
    Point start, last;
    bool scrolling = false;
    bool active = false;
    float rowX0 = 0;
  };
  // One state shared by the four handlers; each new touch resets it.
  auto st = std::make_shared<Drag>();
  Handle<BaseMainLayer> hl(std::static_pointer_cast<BaseMainLayer>(layer->self()));
  std::weak_ptr<DiyContentBar> wb = bar;
  bar->bindTouch(
      {[st, wb](float x, float y, const Touches&) {
         auto b = wb.lock();
         if (!b || !b->_canTouch || !b->_isEnter) return int(SIGN_TOUCH_NONE);
         *st = Drag{};
         // A guide holding the bar takes the touch and nothing happens.
         if (!b->letTouchThrough()) return int(SIGN_TOUCH_BEGAN_SWALLOWS);
         st->active = true;
         st->start = st->last = Point(x, y);
         st->rowX0 = b->_rowX;
         if (auto* it = b->itemAt(Point(x, y))) st->item = Handle<DiyContentItem>(std::static_pointer_cast<DiyContentItem>(it->self()));
         return int(SIGN_TOUCH_BEGAN_SWALLOWS);
       },
       [st, wb, hl](float x, float y, const Touches&) {
         auto b = wb.lock();
         BaseMainLayer* l = hl.get();
         if (!b || !l || !st->active) return int(SIGN_TOUCH_NONE);
         Point p(x, y);
         if (LifeNode* piece = st->piece.get()) {
           Point sp = stripPointOf(p);
           piece->setPosition(sp);
         } else if (st->item && !b->_moveLock && !b->takeOutArea().containsPoint(p)) {
           // Leaving the bar's area, in any direction, takes the piece the finger started on,
           // even after a sideways slide.
           if (st->scrolling) {
             // The sideways slide turned out to be the start of a take-out, so the row returns to
             // where it stood when the finger came down. Scrolling by 0 then applies the limits
             // and moves the node.
             b->_rowX = st->rowX0;
             b->scrollBy(0);
           }
           st->piece = Handle<LifeNode>();
           if (LifeNode* made = DiyroomTool.makePiece(l, st->item.get(), stripPointOf(p))) {
             st->piece = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(made->self()));
             diyFrameOf(l)->pieceDragBegan(made, true);
           }
           // Cleared even when no piece could be built, for instance at the piece limit; otherwise
           // each further move would try again.
           st->item = Handle<DiyContentItem>();
         } else if (b->isScroll && std::fabs(x - st->start.x) > kSlop && b->takeOutArea().containsPoint(p)) {
           st->scrolling = true;
           b->scrollBy(x - st->last.x);
         }
         st->last = p;
         return int(SIGN_TOUCH_NONE);
       },
       [st, hl, wb](float x, float y, const Touches&) {
         BaseMainLayer* l = hl.get();
         LifeNode* piece = st->piece.get();
         // The drag lets go of the piece before it is landed or removed, so later events of this
         // touch find nothing to move.
         st->piece = Handle<LifeNode>();
         if (!l || !piece) return;
         // Released over the bar while it stands: the piece goes back.
         auto b = wb.lock();
         if (b && b->_isEnter && b->takeOutArea().containsPoint(Point(x, y))) DiyroomTool.removePiece(l, piece);
         else DiyroomTool.landPiece(l, piece);
         // A piece put back into the bar is gone by now and gets no end-of-drag call.
         if (!isNodeGone(piece)) diyFrameOf(l)->pieceDragEnded(piece);
       },
       [st, hl](float, float, const Touches&) {
         BaseMainLayer* l = hl.get();
         if (LifeNode* piece = st->piece.get(); l && piece) {
           // A cancelled touch lands the piece wherever it is, even over the bar; only a real
           // release there removes it.
           DiyroomTool.landPiece(l, piece);
           if (!isNodeGone(piece)) diyFrameOf(l)->pieceDragEnded(piece);
         }
         st->piece = Handle<LifeNode>();
       }});

  // The furnishing overlay: over the strip, under the bars; shown in furnishing mode only.
  auto edit = Node::create();
  edit->setContentSize(Size(V.w, V.h));
  edit->setTouchHitTest(false);
  edit->hide();
  edit->to(layer, 15);
  diyFrameOf(layer)->_diyEdit = Handle<Node>(edit);
  struct Touch1 {
    // `piece` and `surface` exclude each other: the surface is looked up only when no piece was
    // hit. An `id` of -1 means that no touch is being followed.
    Handle<LifeNode> piece, surface;
    Point start, last;
    bool moved = false;
    int id = -1;
  };
  auto t1 = std::make_shared<Touch1>();
  edit->bindTouch({[t1, hl](float x, float y, const Touches& t) {
                     BaseMainLayer* l = hl.get();
                     // While one finger is followed, a second one is swallowed, so two fingers
                     // cannot pull at the same piece.
                     if (!l || !diyFrameOf(l) || !diyFrameOf(l)->_isDiyMode || t1->id >= 0) return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                     // The place's touch: a guide's hook hears it first; `_noTouch` blocks it.
                     // A touch that starts on a prop or a character is the toolkit's: it lifts and
                     // drops them as in play (the toolkit asks the guide and `_noTouch` itself);
                     // so is one on a static node that takes taps while furnishing.
                     if (LifeNode* n = LifeTool.getTouchNodeByPoint(Point(x, y), {});
                         n && !n->_ignoreTouch &&
                         (n->_myType == "DynamicNode" || n->_myType == "RoleNode" || tapsWhileFurnishing(n)))
                       return int(SIGN_TOUCH_NONE);
                     if (l->_guideBeforeTouchCallback && l->_guideBeforeTouchCallback(x, y, t)) return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                     if (l->_noTouch) return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                     *t1 = Touch1{};
                     // Any value from 0 up marks the overlay as busy, so an empty touch list has
                     // to give 0 and not -1.
                     t1->id = t.empty() ? 0 : t.front().id;
                     t1->start = t1->last = Point(x, y);
                     auto hold = [](LifeNode* n) {
                       return n ? Handle<LifeNode>(std::static_pointer_cast<LifeNode>(n->self())) : Handle<LifeNode>();
                     };
                     t1->piece = hold(DiyroomTool.pieceAt(l, Point(x, y)));
                     if (!t1->piece) t1->surface = hold(DiyroomTool.surfaceAt(l, Point(x, y)));
                     return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                   },
                   [t1, hl](float x, float y, const Touches&) {
                     BaseMainLayer* l = hl.get();
                     if (!l || t1->id < 0) return int(SIGN_TOUCH_NONE);
                     Point p(x, y);
                     // Once set, the flag stays for the whole touch, so bringing the finger back
                     // to its start does not turn a drag into a tap.
                     if (p.distance(t1->start) > kSlop && !t1->moved) {
                       t1->moved = true;
                       if (LifeNode* piece = t1->piece.get()) diyFrameOf(l)->pieceDragBegan(piece, false);
                     }
                     if (t1->moved) {
                       if (LifeNode* piece = t1->piece.get()) {
                         // The edit buttons are placed once and do not follow the piece, so they
                         // go as soon as it moves.
                         DiyroomTool.select(l, nullptr);
                         // Both points are converted before they are subtracted, so the step is in
                         // strip units, the space of the piece's position.
                         Point a = stripPointOf(t1->last), b = stripPointOf(p);
                         piece->setPosition(piece->getPosition() + (b - a));
                       } else if (Strip* s = LifeTool.strip()) {
                         // A drag that started on no piece scrolls the room.
                         s->scrollTo(s->getPositionX() + (x - t1->last.x));
                       }
                     }
                     // Updated before the drag has begun as well, so that first travel is dropped:
                     // moves to 8 and then 12 units shift the piece by 4, and it trails the finger
                     // by 8.
                     t1->last = p;
                     return int(SIGN_TOUCH_NONE);
                   },
                   [t1, hl](float, float, const Touches&) {
                     BaseMainLayer* l = hl.get();
                     int id = t1->id;
                     // Freed before any early return, or the overlay would swallow every later
                     // touch as a second finger.
                     t1->id = -1;
                     if (!l || id < 0) return;
                     LifeNode* piece = t1->piece.get();
                     if (piece && t1->moved) {
                       DiyroomTool.landPiece(l, piece);
                       if (!isNodeGone(piece)) diyFrameOf(l)->pieceDragEnded(piece);
                     } else if (piece) {
                       // A tap on the selected piece deselects it.
                       DiyroomTool.select(l, diyFrameOf(l)->_selectedPiece.get() == piece ? nullptr : piece);
                     } else {
                       DiyroomTool.select(l, nullptr);
                       // Only a tap changes the pattern of a wall or floor; a drag over it has
                       // scrolled the room.
                       if (!t1->moved) {
                         if (auto* s = dynamic_cast<S_base_texture*>(t1->surface.get())) s->stepPattern();
                       }
                     }
                   },
                   [t1, hl](float, float, const Touches&) {
                     BaseMainLayer* l = hl.get();
                     if (LifeNode* piece = t1->piece.get(); l && piece && t1->moved) {
                       // Cancelling keeps what was dragged so far, while a cancelled tap neither
                       // selects nor changes a pattern.
                       DiyroomTool.landPiece(l, piece);
                       if (!isNodeGone(piece)) diyFrameOf(l)->pieceDragEnded(piece);
                     }
                     t1->id = -1;
                   }});
  // What a touch search asks of the overlay (the rest checks, the sweeps): a touch that starts on
  // a prop, a character or a static that takes taps while furnishing is not the overlay's, as
  // its began above passes it on to the toolkit.
  edit->setTouchTakes([t1, hl](float x, float y) {
    BaseMainLayer* l = hl.get();
    if (!l || !diyFrameOf(l) || !diyFrameOf(l)->_isDiyMode || t1->id >= 0) return true;
    LifeNode* n = LifeTool.getTouchNodeByPoint(Point(x, y), {});
    // These conditions have to stay the same as in the began handler above; if they differ, the
    // search and the handler disagree about who owns a touch.
    return !(n && !n->_ignoreTouch && (n->_myType == "DynamicNode" || n->_myType == "RoleNode" || tapsWhileFurnishing(n)));
  });
}

void DiyroomToolT::toggle(BaseMainLayer* layer) {
  if (!diyFrameOf(layer)) return;
  if (!layer) return;
  if (diyFrameOf(layer)->_isDiyMode) closeDIY(layer);
  else openDIY(layer);
}

void DiyroomToolT::openDIY(BaseMainLayer* layer) {
  if (!diyFrameOf(layer)) return;
  if (!layer || diyFrameOf(layer)->_isDiyMode) return;
  // Set before the calls below, so a nested openDIY() returns at once.
  diyFrameOf(layer)->_isDiyMode = true;
  // The first opening ends the sparkle for good: it is removed below, and later loads find 0 and
  // do not build it.
  if (ST.getNumber(diy::kFirstDiy).value_or(1) != 0) ST.setNumber(diy::kFirstDiy, 0);
  if (auto* ui = dynamic_cast<DiyUi*>(diyFrameOf(layer)->_diyUi.get())) {
    ui->_isUiEnter = true;
    if (Node* sparkle = ui->_particle.get()) sparkle->remove();
  }
  layer->fixedNodeQuit();
  if (auto* bar = dynamic_cast<DiyContentBar*>(diyFrameOf(layer)->_diyContentBar.get())) bar->enter();
  if (Node* e = diyFrameOf(layer)->_diyEdit.get()) e->show();
  diyFrameOf(layer)->openDIYEvent();
  soundEffect.playEffect("sfx26101001");
}

void DiyroomToolT::closeDIY(BaseMainLayer* layer) {
  if (!diyFrameOf(layer)) return;
  if (!layer || !diyFrameOf(layer)->_isDiyMode) return;
  diyFrameOf(layer)->_isDiyMode = false;
  if (auto* ui = dynamic_cast<DiyUi*>(diyFrameOf(layer)->_diyUi.get())) ui->_isUiEnter = false;
  // Takes the edit buttons away too, so none is left on the hidden overlay for the next opening.
  select(layer, nullptr);
  if (auto* bar = dynamic_cast<DiyContentBar*>(diyFrameOf(layer)->_diyContentBar.get())) bar->quit();
  if (Node* e = diyFrameOf(layer)->_diyEdit.get()) e->hide();
  layer->fixedNodeAppear();
}

size_t DiyroomToolT::pieceCount(BaseMainLayer* layer) const {
  if (!diyFrameOf(layer)) return {};
  if (!layer || !layer->_bg) return 0;
  size_t n = 0;
  for (auto& c : layer->_bg->getChildren())
    if (isMovableDiyPiece(asLife(c.get()))) ++n;
  return n;
}

LifeNode* DiyroomToolT::makePiece(BaseMainLayer* layer, DiyContentItem* item, Point stripPoint) {
  if (!diyFrameOf(layer)) return {};
  if (!layer || !item || !layer->_bg) return nullptr;
  if (pieceCount(layer) >= DiyContentBar::kMaxPieces) {
    release_print("[DIY] the place holds", DiyContentBar::kMaxPieces, "pieces; no new piece");
    return nullptr;
  }
  // Each piece gets its own entry, so taking the same item out twice does not share position,
  // depth or holder id.
  Value entry = item->_info.deepCopy();
  Value& params = entry["params"];
  params["isDiyroom"] = true;
  params["position"] = Value(stripPoint);
  bool wall = params.get("isPlaceWall").truthy();
  // A depth from the catalogue is kept. Otherwise a wall piece goes far back and a floor piece is
  // sorted by height: y 120.4 gives -1204 and y 50 gives -500, so the lower one is drawn in front.
  if (!params.get("z").isNumber()) params["z"] = wall ? -9000 : int(std::lround(-10 * stripPoint.y));
  // The id has to be in the entry before the node is built from it. When building fails, it goes
  // back to the pool below.
  if (item->_isHolder) params["tblIndex"] = diy::takeHolderId(layer);
  LifeNode* node = LifeTool.loadUIAndChild(entry, layer->_bg.get());
  if (!node) {
    release_print("[DIY] piece could not be built:", entry.get("node"));
    if (params.get("tblIndex").isNumber()) diy::giveBackHolderId(params.get("tblIndex").asInt());
    return nullptr;
  }
  guarded("layout", [&] {
    node->initData();
    LifeTool.nodeInitDataAndChild(node);
  });
  // Registers a holder with the layer; removePiece() undoes this by erasing the id.
  if (node->_tblIndex) layer->ownerRoleStaticNode(node);
  // Saved at once: the entry joins the place's list.
  LifeTool.saveData(node, node->getPosition(), layer->_bg.get());
  soundEffect.playEffect("sfx26101001");
  return node;
}

namespace {

// How far behind the floor line where falls land a piece stands at least (one unit draws it
// behind what rests on that line).
constexpr float kPieceBehindFloorLine = 1;

// The boxes (in `bg`) of the fixtures sunk into the floor (`_putInFloor`: the DIY room's pool),
// which no other piece stands in: one there would cover what they hold.
std::vector<Rect> sunkFixtures(Node* bg, const LifeNode* piece) {
  std::vector<Rect> out;
  for (auto& c : bg->getChildren()) {
    auto* l = asLife(c.get());
    // The piece itself is left out, or a sunk fixture being moved would be pushed out of its own
    // box.
    if (!l || l == piece || isNodeGone(l) || !l->isVisible()) continue;
    auto it = l->fields.find("_putInFloor");
    // The pointer form of any_cast gives null for another type, so a field that holds no bool
    // counts as not sunk.
    const bool* sunk = it == l->fields.end() ? nullptr : std::any_cast<bool>(&it->second);
    if (sunk && *sunk) out.push_back(l->getBoundingBox());
  }
  return out;
}

// Whether a piece seats characters (a sofa, a bed, a stool).
bool seatsCharacters(LifeNode* piece) {
  auto* f = dynamic_cast<S_hostFurniture*>(piece);
  return piece->_canPlaceRole || (f && f->_hold.roles);
}

// The lowest foot (in the piece's parent) of a fixture drawn in front of a piece standing with
// its bottom centre on `foot`, w x h, whose touch area lies over the piece's seat (the middles
// of its halves and its middle, at 70 % of its height, where a sitter's body is); none when no
// fixture does.
std::optional<float> seatHiddenBy(LifeNode* piece, Node* parent, Point foot, float w, float h) {
  Point world = parent->convertToWorldSpace(foot);
  // The box at the place being tried, not where the piece is now, since landPiece() tests several
  // places before it moves the node.
  Rect landed(world.x - w / 2, world.y, w, h);
  // Has to match the depth that landPiece() gives, or the test for being in front judges another
  // order than the one drawn.
  int depth = int(std::lround(-10 * foot.y));
  std::optional<float> lowest;
  for (LifeNode* f : LifeTool.getNodesByRect(landed, {"StaticNode"})) {
    if (isNodeGone(f) || piece->isAncestorOf(f) || f == piece || f->_ignoreTouch || !f->hasTapHandlers() ||
        !f->isVisibleCascade())
      continue;
    // Draw order compares only between siblings, so the search climbs from a nested fixture to its
    // ancestor directly under `parent`.
    Node* top = f;
    while (top->getParent() && top->getParent() != parent) top = top->getParent();
    if (top->getParent() != parent || top == piece || top->getLocalZOrder() <= depth) continue;
    // For a piece 200 wide and 100 high with its left edge at 300 and its foot at 50, the points
    // are x 350, 400 and 450 at y 120. One hit is enough.
    bool overSeat = false;
    for (float k : {0.25f, 0.5f, 0.75f})
      overSeat = overSeat || f->getTouchBox().containsPoint(Point(landed.getMinX() + w * k, world.y + h * 0.7f));
    if (!overSeat) continue;
    float y = parent->convertToNodeSpace(Point(0, top->getBoundingBoxWorld().getMinY())).y;
    // Keeping the lowest foot lets a single step bring the piece in front of all the fixtures
    // found.
    if (!lowest || y < *lowest) lowest = y;
  }
  return lowest;
}

}  // namespace

void DiyroomToolT::landPiece(BaseMainLayer* layer, LifeNode* piece) {
  if (!diyFrameOf(layer)) return;
  if (!layer || isNodeGone(piece) || !layer->_bg) return;
  Point pos = piece->getPosition();
  Size cs = piece->getContentSize();
  // Absolute values, because a mirrored piece may have a negative scale and still needs a positive
  // size.
  float w = cs.width * std::fabs(piece->getScaleX()), h = cs.height * std::fabs(piece->getScaleY());
  // The anchor decides how far the position is from the foot: a 200 x 100 piece anchored at its
  // middle and standing at (400, 300) has its foot at (400, 250).
  Point a = piece->getAnchorPoint();
  // Work with the piece's bottom centre.
  Point foot(pos.x + (0.5f - a.x) * w, pos.y - a.y * h);
  if (isWallPiece(piece)) {
    auto walls = diyFrameOf(layer)->getWallEdgePos();
    const Polygon* best = nullptr;
    float bestD = 0;
    for (auto& q : walls) {
      if (q.empty()) continue;
      float x0 = q[0].x, x1 = q[0].x;
      for (auto& c : q) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
      // Distance sideways only, and 0 within the wall: a wall from 0 to 500 is 60 away from a foot
      // at 560. Of equally near walls the first one stays.
      float d = foot.x < x0 ? x0 - foot.x : foot.x > x1 ? foot.x - x1 : 0;
      if (!best || d < bestD) best = &q, bestD = d;
    }
    if (best) {
      float x0 = (*best)[0].x, x1 = x0, y0 = (*best)[0].y, y1 = y0;
      for (auto& c : *best) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
      // Keeps the whole width on the wall: 0 to 500 with a piece 200 wide allows 100 to 400. The
      // inner max keeps the limits in order for a piece wider than the wall, which then lines up
      // with the left edge.
      foot.x = std::clamp(foot.x, x0 + w / 2, std::max(x0 + w / 2, x1 - w / 2));
      // The top edge is limited as well, so the foot may rise only to the wall's top less the
      // piece's height; a taller piece stands at the bottom.
      foot.y = std::clamp(foot.y, y0, std::max(y0, y1 - h));
    }
    piece->setLocalZOrder(-9000);
  } else {
    Polygon floor = layer->getFloorEdgePos(piece);
    // Never in front of the floor line where falls land: what falls or is let go behind the
    // piece comes to rest in front of it, where a finger takes it.
    // Nor in a fixture sunk into the floor: it stands behind its back edge.
    std::optional<float> line = diy::landingFloorLine(piece, layer->_bg.get());
    std::vector<Rect> sunk = sunkFixtures(layer->_bg.get(), piece);
    auto onFloor = [&](Point p) {
      p = clampIntoPolygon(floor, p);
      // Comes after the polygon and may lift the point again: with the line at 80, a y of 60
      // becomes 81.
      if (line && p.y < *line + kPieceBehindFloorLine) p.y = *line + kPieceBehindFloorLine;
      // Any overlap in width counts, and there is no lower limit, so a piece let go in front of
      // the fixture moves behind it too. Edges that only touch do not count.
      for (const Rect& b : sunk)
        if (p.x + w / 2 > b.getMinX() && p.x - w / 2 < b.getMaxX() && p.y < b.getMaxY())
          p = clampIntoPolygon(floor, Point(p.x, b.getMaxY() + kPieceBehindFloorLine));
      return p;
    };
    foot = onFloor(foot);
    // A piece that seats characters stands in front of a fixture that would lie over its seat,
    // so that what it seats is taken by a finger (a few fixtures may stand one before another).
    // Where that would take it in front of the floor line or into a sunk fixture (a fixture
    // standing at the very front) it goes no further: let go there, it stays where it was let go.
    for (int pass = 0; pass < 4 && seatsCharacters(piece); ++pass) {
      std::optional<float> hider = seatHiddenBy(piece, layer->_bg.get(), foot, w, h);
      if (!hider) break;
      Point next = onFloor(Point(foot.x, *hider - kFallInFront));
      // onFloor() may have pushed the point back up. Only a step that goes further forward and
      // passes the fixture is accepted, so the passes cannot swing between two places.
      if (next.y >= foot.y || next.y >= *hider) break;
      foot = next;
    }
    // A piece with a `z` of -9000 or less keeps its depth. The others are sorted again by the new
    // foot: y 250 gives -2500.
    if (!piece->_myInfo.get("params").get("z").isNumber() || piece->_myInfo.get("params").get("z").asInt() > -9000)
      piece->setLocalZOrder(int(std::lround(-10 * foot.y)));
  }
  // The reverse of the conversion above, from the bottom centre back to the anchor's position.
  Point dest(foot.x - (0.5f - a.x) * w, foot.y + a.y * h);
  piece->setPosition(dest);
  piece->updateNodeData();
  // Whatever it carries moves with it.
  std::function<void(Node*)> reg = [&](Node* n) {
    // Goes down through life nodes only; a child of another kind ends that branch.
    for (auto& c : n->getChildren())
      if (auto* l = asLife(c.get())) {
        l->updateNodeData();
        reg(l);
      }
  };
  reg(piece);
  // Saved last, when position and depth are final, so the stored place is the one the piece really
  // took.
  LifeTool.saveData(piece, dest, layer->_bg.get());
  soundEffect.playEffect("sfx26101003");
}

void DiyroomToolT::flipPiece(LifeNode* piece) {
  if (isNodeGone(piece)) return;
  // Furniture turns through its own setFlip(), so the plain mirroring and saving below is for
  // other nodes.
  if (auto* f = dynamic_cast<BaseFurniture*>(piece)) {
    f->setFlip(!f->_isFlip);
    return;
  }
  piece->_isFlip = !piece->_isFlip;
  piece->setFlippedX(piece->_isFlip);
  if (piece->_myInfo.isTable()) LifeTool.saveNodeInfo(piece, "isFlip", Value(piece->_isFlip));
}

void DiyroomToolT::removePiece(BaseMainLayer* layer, LifeNode* piece) {
  if (!diyFrameOf(layer)) return;
  if (!layer || isNodeGone(piece)) return;
  // Deselects first, since the edit buttons act on this piece and would be left standing over
  // nothing.
  if (diyFrameOf(layer)->_selectedPiece.get() == piece) select(layer, nullptr);
  // Nothing the child put on it is lost: props and characters fall to the floor.
  std::vector<LifeNode*> carried;
  // Collected into a list first, because placeFloor() can take a node out of the children while
  // they are being walked.
  for (auto& c : piece->getChildren())
    if (auto* l = asLife(c.get()); l && (l->_myType == "DynamicNode" || l->_myType == "RoleNode")) carried.push_back(l);
  for (auto* l : carried) {
    // A carrier may have switched off the touches of what it holds; on the floor it has to be
    // taken by a finger again.
    l->_ignoreTouch = false;
    l->placeFloor();
  }
  if (piece->_tblIndex) {
    int id = *piece->_tblIndex;
    // The registration goes before the id is returned, so a new holder given the same number does
    // not meet the old entry.
    layer->_roleStaticNode.erase(id);
    diy::giveBackHolderId(id);
  }
  // Comes last, after the carried nodes were let go, or they would leave play together with the
  // piece.
  piece->removeFromPlay();
}

LifeNode* DiyroomToolT::pieceAt(BaseMainLayer* layer, const Point& world) const {
  if (!diyFrameOf(layer)) return {};
  if (!layer || !layer->_bg) return nullptr;
  LifeNode* best = nullptr;
  unsigned long bestOrder = 0;
  for (auto& c : layer->_bg->getChildren()) {
    auto* l = asLife(c.get());
    if (!isMovableDiyPiece(l) || !l->isVisible()) continue;
    // Tests the bounding box and not the drawn shape, so a touch on an empty corner of the picture
    // counts as a hit.
    if (!l->getBoundingBoxWorld().containsPoint(world)) continue;
    unsigned long order = LifeTool.drawIndex(l);
    // Of overlapping pieces the one drawn last wins, which is the one seen on top.
    if (!best || order > bestOrder) best = l, bestOrder = order;
  }
  return best;
}

LifeNode* DiyroomToolT::surfaceAt(BaseMainLayer* layer, const Point& world) const {
  if (!diyFrameOf(layer)) return {};
  if (!layer || !layer->_bg) return nullptr;
  LifeNode* best = nullptr;
  unsigned long bestOrder = 0;
  for (auto& c : layer->_bg->getChildren()) {
    auto* s = dynamic_cast<S_base_texture*>(c.get());
    // Asks the surface itself whether it covers the point, instead of using the bounding box as
    // pieceAt() does.
    if (!s || isNodeGone(s) || !s->coversWorldPoint(world)) continue;
    unsigned long order = LifeTool.drawIndex(s);
    if (!best || order > bestOrder) best = s, bestOrder = order;
  }
  return best;
}

void DiyroomToolT::select(BaseMainLayer* layer, LifeNode* piece) {
  if (!diyFrameOf(layer)) return;
  if (!layer) return;
  // The old buttons go first in every case, so passing null is how a selection is cleared.
  for (auto& b : diyFrameOf(layer)->_editButtons)
    if (b) b->remove();
  diyFrameOf(layer)->_editButtons.clear();
  diyFrameOf(layer)->_selectedPiece = piece ? Handle<LifeNode>(std::static_pointer_cast<LifeNode>(piece->self())) : Handle<LifeNode>();
  if (!piece || !diyFrameOf(layer)->_diyEdit) return;
  Rect box = piece->getBoundingBoxWorld();
  // The buttons can be tapped long after this call, so they hold handles and look up layer and
  // piece again on each tap.
  Handle<BaseMainLayer> hl(std::static_pointer_cast<BaseMainLayer>(layer->self()));
  Handle<LifeNode> hp(std::static_pointer_cast<LifeNode>(piece->self()));
  auto button = [&](const std::string& pic, Point at, std::function<void(BaseMainLayer*, LifeNode*)> act) {
    TextureCache::instance().setManifestSize(pic, Size(60, 60));
    auto b = Sprite::create(pic);
    b->p(at)->to(diyFrameOf(layer)->_diyEdit.get(), 10);
    b->bindTouch({[hl, hp, act](float, float, const Touches&) {
                    BaseMainLayer* l = hl.get();
                    LifeNode* p = hp.get();
                    if (l && p && !isNodeGone(p)) act(l, p);
                    return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                  },
                  nullptr, nullptr, nullptr});
    diyFrameOf(layer)->_editButtons.push_back(Handle<Node>(b));
  };
  // Above the piece, but with the button's centre at least 35 below the top of the view: at a view
  // height of 750, a piece reaching 700 gets 715 instead of 735.
  float top = std::min(box.getMaxY() + 35, V.h - 35);
  // The centres are 80 apart, which leaves a gap of 20 between pictures 60 wide.
  button("common/diy/flip.png", Point(box.getMidX() - 40, top),
         [](BaseMainLayer*, LifeNode* p) { DiyroomTool.flipPiece(p); });
  button("common/diy/delete.png", Point(box.getMidX() + 40, top),
         [](BaseMainLayer* l, LifeNode* p) { DiyroomTool.removePiece(l, p); });
}

void DiyroomToolT::changeAddBg(BaseMainLayer* layer) const {
  // Other kinds of layer fail the cast and nothing happens.
  if (auto* l = dynamic_cast<MultistoreyMainLayer2*>(layer)) l->resetNowPy();
}

void DiyroomToolT::loadWallLine(BaseMainLayer* layer, const Value& list) const {
  if (!layer || !layer->_bg || !list.isTable()) return;
  for (auto& r : list.items()) {
    auto line = Sprite::create(kWallLinePicture);
    // Anchored at the left end, so `pos` is where the line starts and the scaling below stretches
    // it to the right.
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(r.get("pos").asPoint());
    float w = line->getContentSize().width;
    float length = float(r.get("length").asNumber(0));
    // A picture 50 wide for a length of 200 is scaled by 4. Without a length or a picture width it
    // keeps its own size.
    if (w > 0 && length > 0) line->setScaleX(length / w);
    layer->_bg->addChild(line, r.get("z").asInt(0));
  }
}

void DiyroomToolT::loadColumn(BaseMainLayer* layer, const Value& list) const {
  if (!layer || !layer->_bg || !list.isTable()) return;
  for (auto& r : list.items()) {
    // Columns made here are plain sprites, not life nodes, so the piece search and the piece count
    // pass them over. An entry without an index uses picture 1.
    auto col = Sprite::create("diyroom/background/column/" + std::to_string(r.get("index").asInt(1)) + ".png");
    col->setPosition(r.get("pos").asPoint());
    col->setFlippedX(r.get("isFlip").truthy());
    layer->_bg->addChild(col, r.get("z").asInt(0));
  }
}

}  // namespace town
