/*
 * Answers a tissue being pulled out: the box bounces with a burst of particles, then a fresh
 * tissue is loaded and slid into the hanging place. drawPaper starts this and loadNewPaper ends
 * it, called only once the bounce is over.
 */
#include "app/zvhome/node/S_tissue_box.h"

#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::zvhome {

void S_tissue_box::ctor(const Value& params) {
  S_baseCarton::ctor(params);
  _ignoreDetect = true;
}

void S_tissue_box::drawPaper(LifeNode* paper) {
  if (!paper) return;
  // A second report of the same tissue has to stop here, or it would start another bounce and
  // bring another new tissue.
  for (auto& h : _papers)
    if (h.get() == paper) return;  // reported already
  addPaper(paper);
  paper->display("common/paper/3.png");
  auto fx = Tool.createParticle("chouzhilz", this);
  fx->setLocalZOrder(500);
  fx->setPosition(getContentSize().width / 2, 0);
  float b = wet::ownScale(this);
  Handle<S_tissue_box> h = snode::handleOf(this);
  runAction(
      act::sequence({act::scaleTo(0.1, b * 1.2f, b * 1.2f), act::scaleTo(0.1, b, b), act::fn([h] {
                       if (auto* t = h.get()) t->loadNewPaper();
                     })}));
}

void S_tissue_box::loadNewPaper() {
  updatePaperNum();
  // The entry holds the final hanging place, not the start of the slide, which is set on the node
  // only after the entry has been saved.
  Value entry = Value::object(
      {{"node", "D_paper"},
       {"params",
        Value::object({{"tag", 3}, {"position", Value(Point(kPaperX, kPaperY))}, {"z", -1}})}});
  LifeNode* paper = LifeTool.loadUI(entry, this);
  if (!paper) return;
  LifeTool.saveData(paper);
  paper->setLocalZOrder(-1);
  float s = wet::ownScale(paper);
  paper->setScale(s * 0.9f);
  paper->setPosition(kPaperX, -3.7f);
  Handle<LifeNode> hp = snode::handleOf(paper);
  // The tissue slides from -3.7 down past its place to -29.5, back up to -21.5 and settles at
  // -23.5, while its scale goes from 0.9 to 1.1 to 1 times s.
  paper->runAction(act::sequence(
      {act::spawn({act::scaleTo(0.2, s * 1.1f, s * 1.1f),
                   act::ease(act::moveTo(0.2, Point(kPaperX, -29.5f)), "in", 2)}),
       act::spawn({act::scaleTo(0.1, s, s), act::moveTo(0.1, Point(kPaperX, -21.5f))}),
       act::moveTo(0.1, Point(kPaperX, kPaperY)), act::fn([hp] {
         if (LifeNode* p = hp.get()) p->updateNodeData();
       })}));
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_tissue_box", S_tissue_box);

}  // namespace town::zvhome
