#pragma once

#include "art/Canvas.h"
#include "art/Color.h"

namespace assetgen {

// What a character looks like. Sizes are fractions of the figure's height.
struct Look {
  enum class Hair { Slick, Long, Bald, Ponytail, Short };
  enum class Hat { None, Cap, Beanie, Beret, Fedora, Bandana };

  Color coat, trousers, shirt, skin, hair, shoes;
  Color tie{0, 0, 0, 0};  // alpha 0: no tie
  Color hatColor;
  Hair hairStyle = Hair::Short;
  Hat hat = Hat::None;
  bool sunglasses = false;
  bool mustache = false;
  bool stubble = false;
  bool scar = false;
  bool skirt = false;
  bool stripes = false;  // horizontal stripes on the shirt/coat
  bool mask = false;     // bandit mask over the eyes
  bool lashes = false;
  double bulk = 1.0;  // torso and limb thickness
  double headScale = 1.0;
};

// A pose in radians. Thigh and arm angles are measured from hanging straight
// down, positive towards the way the figure faces.
struct Pose {
  enum class Mouth { Smile, Open, Frown, Flat, Grin };
  enum class Eyes { Open, Closed, Crossed, Angry, Wide };

  double thighF = 0, kneeF = 0, thighB = 0, kneeB = 0;
  double armF = 0.1, elbowF = 0.2, armB = -0.1, elbowB = 0.2;
  double lean = 0;      // torso lean forward
  double crouch = 0;    // hip lowered by this fraction of the height
  double headTilt = 0;  // head turned up (positive) or down
  Mouth mouth = Mouth::Smile;
  Eyes eyes = Eyes::Open;
};

enum class Held { None, Pistol, Rifle, Flowers, Money, Bottle, Girl };

struct FigureStyle {
  Held held = Held::None;
  double flash = 0;        // muzzle flash strength 0..1
  bool autoGround = true;  // lift so the lowest foot stands on the ground line
};

// Draws a character standing at (footX, groundY) in canvas pixels, `height`
// pixels tall, facing right (+1) or left (-1). Rotation (radians, clockwise)
// turns the whole figure about its feet, for falls.
void drawFigure(const Canvas& c, double footX, double groundY, double height, int facing,
                const Look& look, const Pose& pose, const FigureStyle& style = {},
                double rotation = 0);

// Ready-made poses.
Pose standPose();
Pose walkPose(double phase);  // phase in [0, 1): one full stride cycle
Pose runPose(double phase);
Pose aimPose();  // front arm straight out

// The cast.
Look spyLook();
Look guardLook();
Look gunmanLook();
Look thugLook();
Look bossLook();
Look henchmanLook();
Look girlLook();
Look womanLook();
Look watchmanLook();

}  // namespace assetgen
