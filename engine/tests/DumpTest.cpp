/*
 * Builds a small tree of a sprite, a label and a button and compares its dump, line by line, with
 * the exact JSON expected. The values are picked to hit escaping, rounding and draw order, so any
 * change to the output format shows up here.
 */
#include "EngineTestSupport.h"

#include <sstream>

using namespace engine;
using enginetest::EngineTest;

namespace {

class DumpTest : public EngineTest {};

// Drops the line ends, and so cannot tell whether the last line had one; the test checks that on
// the raw text.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST_F(DumpTest, OneLinePerNodeInDrawOrderWithControlsAsOne) {
  FileUtils::instance().addSearchPath(scratch().string());
  writePng("bg.png", 64, 32);
  writePng("btn.png", 40, 20);
  Scene* scene = Scene::create();
  Sprite* bg = Sprite::create("bg.png");
  bg->setPosition(12, 3.5f);
  // Would round to -0.00; the dump has to print 0.00.
  bg->setRotation(-0.001f);
  scene->addChild(bg, 2);
  Label* title = Label::createWithTTF("Say \"hi\"\\\n", "", 10);
  title->setVisible(false);
  title->setOpacity(100);
  scene->addChild(title, -1);
  ControlButton* button =
      ControlButton::create(Label::createWithTTF("Go", "", 10), NineSliceSprite::create("btn.png"));
  button->setEnabled(false);
  // As a float, 1.005 is slightly below that value, so it prints as 1.00.
  button->setPosition(1.005f, -2.25f);
  button->setRotation(90);
  bg->addChild(button);

  std::ostringstream out;
  // Ids follow draw order: the label at z -1 comes before the sprite at z 2, though added later.
  // The button is one line, with its label's text and its background's image, and its parts get no
  // ids. Only it has "enabled".
  dumpTree(scene, out);
  const std::vector<std::string> got = lines(out.str());
  const std::vector<std::string> want = {
      R"({"id":1,"parent":0,"kind":"scene","image":"","frame":"","text":"","x":0.00,"y":0.00,)"
      R"("w":960.00,"h":640.00,"z":0,"opacity":255,"visible":true,"rotation":0.00})",
      R"({"id":2,"parent":1,"kind":"label","image":"","frame":"","text":"Say \"hi\"\\\n",)"
      R"("x":0.00,"y":0.00,"w":55.00,"h":12.00,"z":-1,"opacity":100,"visible":false,)"
      R"("rotation":0.00})",
      R"({"id":3,"parent":1,"kind":"sprite","image":"bg.png","frame":"bg.png","text":"",)"
      R"("x":12.00,"y":3.50,"w":64.00,"h":32.00,"z":2,"opacity":255,"visible":true,)"
      R"("rotation":0.00})",
      R"({"id":4,"parent":3,"kind":"button","image":"btn.png","frame":"btn.png","text":"Go",)"
      R"("x":1.00,"y":-2.25,"w":40.00,"h":20.00,"z":0,"opacity":255,"visible":true,)"
      R"("enabled":false,"rotation":90.00})",
  };
  EXPECT_EQ(got, want);
  EXPECT_EQ(out.str().back(), '\n');
}

}  // namespace
