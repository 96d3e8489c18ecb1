/*
 * Checks that Msg and Conv compare by value, field by field, and that a message counts as pending
 * while its id is still its temporary one.
 */
#include "model/Records.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

TEST(Records, LEgaliteCompareChaqueChampEtLOrdreDesListes) {
    Msg premier{.id = "s:1", .conv = "s:9", .reactions = {{"👍", true}, {"❤️", false}}};
    Msg second = premier;
    EXPECT_EQ(premier, second);
    // The same two reactions in another order make a different message.
    std::swap(second.reactions[0], second.reactions[1]);
    EXPECT_NE(premier, second);

    // Starting again from premier leaves one difference at a time, so each inequality proves that
    // its own field is compared.
    second = premier;
    second.attachments.push_back(Piece{.mediaId = "s:m"});
    EXPECT_NE(premier, second);

    second = premier;
    second.systeme = "deleted";
    EXPECT_NE(premier, second);

    const Conv sansMention{.id = "m:1", .name = "Ana"};
    Conv avecMentions = sansMention;
    avecMentions.mentions = 3;
    EXPECT_NE(sansMention, avecMentions);
}

TEST(Records, EnAttenteQuandLIdEstLIdTemporaire) {
    EXPECT_TRUE((Msg{.id = "causoir_12", .tmpId = "causoir_12"}).enAttente());
    EXPECT_FALSE((Msg{.id = "s:5", .tmpId = "causoir_12"}).enAttente());
}

} // namespace
} // namespace causoir
