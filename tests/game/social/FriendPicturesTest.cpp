/*
 * Checks the cache of friends' pictures, which is shared by the whole process and keyed by user
 * id. The first picture for an id wins, and a full cache drops the one looked up longest ago. The
 * tests hold their own references to the textures, so the pointers they compare stay valid.
 */
#include "game/social/FriendPictures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Image.h"

namespace {

class FriendPicturesTest : public ::testing::Test {
protected:
    // Cleared before and after, because the cache outlives each test and pictures left in it would
    // change sizes and evictions elsewhere.
    void SetUp() override { FriendPictures::clear(); }
    void TearDown() override { FriendPictures::clear(); }

    static zen::Ref<zen::Texture> picture() { return zen::makeRef<zen::Texture>(zen::Image::blank(2, 2, false), 1.0f); }
};

} // namespace

TEST_F(FriendPicturesTest, AFriendKeepsTheFirstPicture)
{
    const zen::Ref<zen::Texture> first = picture();
    const zen::Ref<zen::Texture> second = picture();
    EXPECT_TRUE(FriendPictures::add(first.get(), "ana"));
    EXPECT_FALSE(FriendPictures::add(second.get(), "ana"));
    EXPECT_FALSE(FriendPictures::add(nullptr, "bo"));
    // Refused for the empty id, not for the texture: this one was turned down before only because
    // Ana already had a picture.
    EXPECT_FALSE(FriendPictures::add(second.get(), ""));
    EXPECT_EQ(FriendPictures::textureForUserId("ana"), first.get());
    EXPECT_EQ(FriendPictures::textureForUserId("bo"), nullptr);
    EXPECT_EQ(FriendPictures::size(), 1u);
}

TEST_F(FriendPicturesTest, AFullCacheLetsTheLeastRecentlyShownPictureGo)
{
    std::vector<zen::Ref<zen::Texture>> textures;
    for (std::size_t i = 0; i < FriendPictures::kCapacity; ++i) {
        textures.push_back(picture());
        FriendPictures::add(textures.back().get(), "friend" + std::to_string(i));
    }
    // Shown just now, so friend1 is the oldest.
    FriendPictures::textureForUserId("friend0");
    const zen::Ref<zen::Texture> newcomer = picture();
    EXPECT_TRUE(FriendPictures::add(newcomer.get(), "newcomer"));
    EXPECT_EQ(FriendPictures::size(), FriendPictures::kCapacity);
    EXPECT_NE(FriendPictures::textureForUserId("friend0"), nullptr);
    EXPECT_EQ(FriendPictures::textureForUserId("friend1"), nullptr);
    EXPECT_NE(FriendPictures::textureForUserId("friend2"), nullptr);
    EXPECT_EQ(FriendPictures::textureForUserId("newcomer"), newcomer.get());
    // The evicted friend may get a picture again.
    EXPECT_TRUE(FriendPictures::add(textures[1].get(), "friend1"));
}
