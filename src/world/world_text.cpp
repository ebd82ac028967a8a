#include "world/world.hpp"

namespace bluedot {

// The whole world as one text: for each object row its display name, noun
// and description; for each room its title and description; the 20 verbs;
// where each object starts; and the exits of every room (North, South, East,
// West, Up, Down). Long texts carry filling blanks so that they break between
// words on an 80-column screen.
const std::string_view world_text = R"WORLD(
"North","north","North is a direction."
"South","south","South is a direction."
"East","east","East is a direction."
"West","west","West is a direction."
"Up","up","Up is a direction (look at the sky)."
"Down","down","Down is a direction (look at the ground)."
"Cherry Slurpie","slurpie","TODO object 7 description."
"Turkey Sandwhich","sandwhich","TODO object 8 description."
"Heavy duty Stapler","stapler","TODO object 9 description."
"Industrial Pricing Gun","gun","TODO object 10 description."
"#2 Pencil","pencil","TODO object 11 description."
"Trash Can lid","lid","This lid can be worn as a shield (for deflecting projectiles)."
"Eggs","eggs","TODO object 13 description."
"Blue Dot Markdown","tag","This is it! The Blue Dot Markdown!"
"Rock","rock","TODO object 15 description."
"Hamster Adventures","hamster","Here it is, 'Hamster Adventures'. Priced at $49.99."
"Gamestar","gamestar","TODO object 17 description."
"Surge protector","protector","TODO object 18 description."
"S-Video cable","cable","TODO object 19 description."
"DVD player","player","TODO object 20 description."
"Carved Elephant","elephant","This is a rare carved elephant, imported from India. It has jewel encrusted     trunks!"
"Sally","sally","TODO object 22 description."
"John","john","TODO object 23 description."
"Old Man","man","TODO object 24 description."
"Old Woman","woman","TODO object 25 description."
"Kid","kid","TODO object 26 description."
"Punk","punk","TODO object 27 description."
"Dog","dog","TODO object 28 description."
"Cat","cat","TODO object 29 description."
"Chicken","chicken","TODO object 30 description."
"Globe","globe","TODO object 31 description."
"Jock","jock","TODO object 32 description."
"Cheerleader","cheerleader","TODO object 33 description."
"Jack Smacker","jack","TODO object 34 description."
"Creep","creep","TODO object 35 description."
"Drugie","drugie","TODO object 36 description."
"Sales Associate","associate","TODO object 37 description."
"Fred","fred","TODO object 38 description."
"Metal Crowbar","crowbar","This is a deadly metal crowbar (perfect as a weapon)."
"9mm pistol","pistol","TODO object 40 description."
"9mm clip","clip","TODO object 41 description."
"Drugs","drugs","TODO object 42 description."
"Metal detector","detector","TODO object 43 description."
"By the Pay phones (In the Food Court)","TODO room 1: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In the Food Court","You are in the food court. There are many people here chowing down on food. Somepay phones are also here. To the west are more people eating food."
"West of the Food Court","You are in the food court at Speaksville Mall. There are many people here       enjoying lunch. To the south lies the Northern part of Speaksville Mall. There  are a few shops alongside it."
"North section of mall (by the Food Court)","TODO room 4: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"North section of mall (by Pets Unlimited)","TODO room 5: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside Pets Unlimited","TODO room 6: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"At the front counter (Pets Unlimited)","TODO room 7: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside Video Stop","You are inside Video Stop, the local video game store. Your brother wants you   to purchase 'Hamster Adventures', but you only have $35! You'll have to find theBlue Dot markdown and avoid the security cameras, too!"
"At the front counter (Video Stop)","TODO room 9: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"By the western wall (Video Stop)","TODO room 10: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"By the northern wall (Video Stop)","TODO room 11: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In the back room (Video Stop)","TODO room 12: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"North of Center Court (In Speaksville Mall)","TODO room 13: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Center Court (In Speaksville Mall)","TODO room 14: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"West of Center Court (In Speaksville Mall)","TODO room 15: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"West of Center Court (by Berky's)","TODO room 16: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside Berky's","TODO room 17: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"At the front counter (Berky's)","TODO room 18: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"At the front counter (Radio House)","TODO room 19: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside Radio House","You are inside Radio House at Speaksville Mall. It is filled to the brim with   the latest electronic gadgets and do-dads. To the east lies a pathway in the    mall."
"South of Center Court (In Speaksville Mall)","TODO room 21: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"South of Center Court (by The Card Shop)","TODO room 22: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside The Card Shop","TODO room 23: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"At the front counter (The Card Shop)","TODO room 24: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside a stall (Women's Restroom)","TODO room 25: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"At the sink (Women's Restroom)","TODO room 26: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside the Women's Restroom","TODO room 27: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside a stall (Women's Restroom)","TODO room 28: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"East of Center Court (In Speaksville Mall)","TODO room 29: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"East of Center Court (By the Restrooms)","TODO room 30: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"East of Center Court (In Speaksville Mall)","TODO room 31: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In front of Speaksville Mall (in a parking lot)","TODO room 32: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In a parking lot (near Speaksville Mall)","TODO room 33: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside a stall (Men's Restroom)","TODO room 34: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside the Men's Restroom","TODO room 35: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"At the sink (Men's Restroom)","TODO room 36: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside a stall (Men's Restroom)","TODO room 37: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In a parking lot (near a sidewalk)","TODO room 38: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In a crosswalk (across from a parking lot)","You are walking in a crosswalk against the light. You'd better hurry, before a  car comes along and runs you over!"
"On a sidewalk (near the local park)","TODO room 40: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In a park (near a large oak tree)","TODO room 41: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In a park (by the benches)","TODO room 42: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In a park (by a large oak tree)","TODO room 43: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Near a large tree (in a park)","TODO room 44: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Atop the tree (in a treehouse)","TODO room 45: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Outside Speaksville Mall (in a parking lot)","You are outside in a parking lot near Speaksville Mall. It extends north near   Fred's Mart, the local quickie mart owned by your uncle."
"In a parking lot (near Speaksville Mall)","TODO room 47: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"In a parking lot (near Fred's Mart)","TODO room 48: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"Inside Fred's Mart (by a slurpie machine)","TODO room 49: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"At the front counter (in Fred's Mart)","TODO room 50: You are somewhere in or around Speaksville Mall, and this text is a stand-in."
"go"
"get"
"take"
"drop"
"wield"
"unwield"
"wear"
"remove"
"use"
"climb"
"examine"
"read"
"buy"
"sell"
"eat"
"drink"
"kill"
"say"
"talk"
"enter"
99,99,99,99,99,99
49,1025,20,12,1023,42,50,24,45
9,10,19,11,20,24,9,34,5,5,8,49,6,6
7,23,14,14,50,25,40,19,50,1026,1036,1036,1036,22
0,2,0,0,0,0
1,0,0,3,0,0
0,4,2,0,0,0
3,5,0,0,0,0
4,13,6,8,0,0
0,0,7,5,0,0
0,0,0,6,0,0
9,10,5,12,0,0
0,8,0,0,0,0
8,0,0,11,0,0
0,0,10,0,0,0
0,0,8,0,0,0
5,14,0,0,0,0
13,21,29,15,0,0
0,0,14,16,0,0
0,17,15,46,0,0
16,18,0,0,0,0
17,0,0,0,0,0
0,20,0,0,0,0
19,0,22,0,0,0
14,22,0,0,0,0
21,0,23,20,0,0
0,0,24,22,0,0
0,0,0,23,0,0
27,0,0,0,0,0
0,0,27,0,0,0
30,25,28,26,0,0
0,0,0,27,0,0
0,0,30,14,0,0
35,27,31,29,0,0
0,0,32,30,0,0
33,0,0,31,0,0
38,32,0,0,0,0
0,0,0,35,0,0
37,30,34,36,0,0
0,0,35,0,0,0
0,35,0,0,0,0
39,33,0,0,0,0
0,38,0,40,0,0
0,0,39,41,0,0
42,0,40,0,0,0
0,41,43,0,0,0
44,0,0,42,0,0
0,43,0,0,45,0
0,0,0,0,0,44
47,0,16,0,0,0
48,46,0,0,0,0
0,47,0,49,0,0
0,50,48,0,0,0
49,0,0,0,0,0
)WORLD";

}  // namespace bluedot
