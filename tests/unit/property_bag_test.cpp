// The property bag of the user controls' stored designs.
#include <gtest/gtest.h>

#include "platform/property_bag.h"

namespace vq::platform {
namespace {

TEST(PropertyBag, DefaultsAreNotStoredAndNamesIgnoreCase) {
  PropertyBag bag;
  bag.WriteInt("Delay", 50, 50);
  bag.WriteBool("Enabled", true, true);
  bag.WriteBytes("MouseIcon", std::nullopt, std::nullopt);
  bag.WriteObject("Image", 0, 0);
  EXPECT_EQ(bag.Count(), 0u);
  bag.WriteInt("Delay", 70, 50);
  bag.WriteBool("Enabled", false, true);
  bag.WriteBytes("GIF", PropertyBag::Bytes{});  // always stored, even empty
  bag.WriteObject("Font", 42, 0);
  EXPECT_EQ(bag.Count(), 4u);
  EXPECT_EQ(bag.ReadInt("DELAY", 50), 70);
  EXPECT_FALSE(bag.ReadBool("enabled", true));
  EXPECT_EQ(bag.ReadBytes("gif", std::nullopt), PropertyBag::Bytes{});
  EXPECT_EQ(bag.ReadObject("FONT", 0), 42u);
  // Writing the default again removes the stored value, whatever the name's case.
  bag.WriteInt("delay", 50, 50);
  EXPECT_EQ(bag.Find("Delay"), nullptr);
  EXPECT_EQ(bag.ReadInt("Delay", 50), 50);
}

TEST(PropertyBag, MissingOrOtherKindsReadAsTheDefault) {
  PropertyBag bag;
  bag.Put("Stretch", true);
  bag.Put("Loops", PropertyBag::Bytes{1});
  EXPECT_EQ(bag.ReadInt("Stretch", 1), 1);
  EXPECT_EQ(bag.ReadInt("Missing", -4), -4);
  EXPECT_TRUE(bag.ReadBool("Loops", true));
  EXPECT_EQ(bag.ReadBytes("Stretch", PropertyBag::Bytes{9}), PropertyBag::Bytes{9});
  bag.Put("Font", PropertyBag::ObjectRef{7});
  EXPECT_EQ(bag.ReadInt("Font", 3), 3);
  EXPECT_EQ(bag.ReadObject("Loops", 9), 9u);
  // Put stores even a default value.
  bag.Put("Delay", 50);
  EXPECT_NE(bag.Find("delay"), nullptr);
}

}  // namespace
}  // namespace vq::platform
