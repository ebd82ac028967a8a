#pragma once
#include <string_view>

namespace bluedot {

// The whole world as one text: for each object row its display name, noun
// and description; for each room its title and description; the 20 verbs;
// where each object starts; and the exits of every room (North, South, East,
// West, Up, Down). Long texts carry filling blanks so that they break between
// words on an 80-column screen.
inline constexpr std::string_view world_text = R"WORLD(
"North","north","North is a direction."
"South","south","South is a direction."
"East","east","East is a direction."
"West","west","West is a direction."
"Up","up","Up is a direction (look at the sky)."
"Down","down","Down is a direction (look at the ground)."
"Cherry Slurpie","slurpie","A huge cup of Cherry Slurpie. One sip and your brain freezes solid, man!"
"Turkey Sandwhich","sandwhich","A turkey sandwhich wrapped in plastic. It's only a little bit soggy."
"Heavy duty Stapler","stapler","A heavy duty stapler. It could staple a phone book shut (or somebody's lip)."
"Industrial Pricing Gun","gun","An industrial pricing gun! With this baby you could re-price the whole mall."
"#2 Pencil","pencil","A #2 pencil, chewed all to hell at the eraser end. Gross!"
"Trash Can lid","lid","This lid can be worn as a shield (for deflecting projectiles)."
"Eggs","eggs","A carton of eggs. They smell kind of funky, but they'd make a hell of a splat!"
"Blue Dot Markdown","tag","This is it! The Blue Dot Markdown!"
"Rock","rock","A fist-sized rock. Heavy enough to really hurt somebody, man."
"Hamster Adventures","hamster","Here it is, 'Hamster Adventures'. Priced at $49.99."
"Gamestar","gamestar","A Gamestar console, just like the one your brother plays day and night. Sweet!"
"Surge protector","protector","A surge protector with six outlets. Wow, how thrilling."
"S-Video cable","cable","An S-Video cable, for hooking a game console up to a TV. Whoopie."
"DVD player","player","A shiny new DVD player. It's way out of your price range, dipstick."
"Carved Elephant","elephant","This is a rare carved elephant, imported from India. It has jewel encrusted     trunks!"
"Sally","sally","Sally, the clerk at Video Stop. She chews gum and looks bored out of her skull."
"John","john","John, the Senior Manager of Video Stop. He takes his job WAY too seriously."
"Old Man","man","A cranky old man with a cane. He eyes you like you just stole his teeth."
"Old Woman","woman","A sweet little old woman with blue hair. She smells like mothballs and soup."
"Kid","kid","A snot-nosed kid who should be in school. He's up to no good, man."
"Punk","punk","A punk with a purple mohawk and a bad attitude. Watch your back, biatch!"
"Dog","dog","A scruffy mutt with big sad eyes. He looks hungry (really hungry)."
"Cat","cat","A fat orange cat. It couldn't care less about you, dipstick."
"Chicken","chicken","A live chicken. What the hell is a chicken doing in a pet store?!"
"Globe","globe","A globe of the Planet Earth. Somebody drew a mustache on Africa."
"Jock","jock","A big dumb jock in a letter jacket. He guards his girlfriend like a pit bull    on steroids."
"Cheerleader","cheerleader","A perky cheerleader with pom-poms. She's way out of your league, man."
"Jack Smacker","jack","Jack Smacker, the local wrestling wannabe. All muscle and no brains, man."
"Creep","creep","A greasy creep hiding in a stall of the women's restroom. What a pervert!"
"Drugie","drugie","A twitchy drugie in a dirty trench coat. His pockets bulge with God knows       what, man."
"Sales Associate","associate","A Radio House sales associate with a name tag and a fake smile. Just looking?"
"Fred","fred","Your Uncle Fred, owner of Fred's Mart. He knows how to work every store gadget  ever made."
"Metal Crowbar","crowbar","This is a deadly metal crowbar (perfect as a weapon)."
"9mm pistol","pistol","A 9mm pistol. Holy shit, man! Where did the drugie get this thing?!"
"9mm clip","clip","A clip of 9mm bullets. Useless without a gun, dipstick."
"Drugs","drugs","A little baggie of drugs. Your mom would kill you if she saw you with these."
"Metal detector","detector","A metal detector. Great for finding loose change (or buried treasure)."
"By the Pay phones (In the Food Court)","You are by the pay phones at the edge of the food court. The receivers are all  sticky with somebody's cheese fries, man. The rest of the food court is south."
"In the Food Court","You are in the food court. There are many people here chowing down on food. Somepay phones are also here. To the west are more people eating food."
"West of the Food Court","You are in the food court at Speaksville Mall. There are many people here       enjoying lunch. To the south lies the Northern part of Speaksville Mall. There  are a few shops alongside it."
"North section of mall (by the Food Court)","You are in the northern section of Speaksville Mall. The smell of greasy fries  drifts down from the food court to the north. To the south lie the shops."
"North section of mall (by Pets Unlimited)","You are in the northern section of the mall, between two stores with a sign     over each door. Video Stop is to the west, Pets Unlimited is to the east, and   the mall goes on north and south. Shop till you drop!"
"Inside Pets Unlimited","You are inside Pets Unlimited. It smells like wet dog and kitty litter in       here, man. The front counter is to the east, and the mall is back west."
"At the front counter (Pets Unlimited)","You are at the front counter of Pets Unlimited. It smells like birdseed and     chicken crap back here. Nice! The rest of the store lies to the west."
"Inside Video Stop","You are inside Video Stop, the local video game store. Your brother wants you   to purchase 'Hamster Adventures', but you only have $35! You'll have to find theBlue Dot markdown and avoid the security cameras, too!"
"At the front counter (Video Stop)","You are at the front counter of Video Stop. This is where you'll have to pay    up, so you'd better have a damn good price on that game by then! The rest of    the store is to the south."
"By the western wall (Video Stop)","You are by the western wall of Video Stop. A security camera stares right at    you from the ceiling, so keep your hands clean, biatch! The middle of the       store is north, and more shelves lie to the west."
"By the northern wall (Video Stop)","You are by the northern wall of Video Stop. Cables and junk hang on hooks, and  another security camera blinks at you. Smile, dipstick! The way back is east."
"In the back room (Video Stop)","You are in the back room of Video Stop. Employees only, man! Boxes of unsold    games are piled up to the ceiling. The store is back to the east."
"North of Center Court (In Speaksville Mall)","You are in the mall, north of Center Court. Shoppers shuffle past with their    bags. Video Stop and Pets Unlimited are north, and Center Court is south."
"Center Court (In Speaksville Mall)","You are in Center Court, the heart of the mall. Some mighty interesting plants  grow in the planters here. Paths lead off to the north, south, east and west."
"West of Center Court (In Speaksville Mall)","You are west of Center Court. The floor here is so shiny that you can see up    your own nose. Center Court is to the east, and Berky's lies further west."
"West of Center Court (by Berky's)","You are in front of Berky's, the cafeteria where the old farts in town eat.     Its sign hangs over the door to the south. The mall exit to the parking lot is  west, and Center Court is back east."
"Inside Berky's","You are inside Berky's. Old farts hunch over their trays of mystery meat and    lime Jell-O, gumming away. The counter is south, and the way out is north."
"At the front counter (Berky's)","You are at the front counter of Berky's. Something brown and lumpy steams       under a heat lamp. Gross, man! The tables are back to the north."
"At the front counter (Radio House)","You are at the front counter of Radio House. The price tags here have more      digits than your phone number, man! The rest of the store is to the south."
"Inside Radio House","You are inside Radio House at Speaksville Mall. It is filled to the brim with   the latest electronic gadgets and do-dads. To the east lies a pathway in the    mall."
"South of Center Court (In Speaksville Mall)","You are in the mall, south of Center Court. Piped-in elevator music is slowly   melting your brain. Center Court lies north, and more shops are to the south."
"South of Center Court (by The Card Shop)","You are south of Center Court, between two shops with signs over their doors.   Radio House is to the west, The Card Shop is to the east, and Center Court is   back north."
"Inside The Card Shop","You are inside The Card Shop. Racks of greeting cards for every dumbass         occasion line the walls. The front counter is east; the mall is back west."
"At the front counter (The Card Shop)","You are at the front counter of The Card Shop. Knick-knacks and price stickers  are scattered all over it. The racks of cards are back to the west."
"Inside a stall (Women's Restroom)","You are inside a stall of the women's restroom. Somebody has been writing on    the walls in here. Pervert! The way out is to the north."
"At the sink (Women's Restroom)","You are at the sink of the women's restroom, staring into the mirror. Nice      face, dipstick. The rest of the restroom is to the east."
"Inside the Women's Restroom","You are inside the women's restroom. What the hell are you doing in here?!      Stalls are to the south and east, the sinks are west, and the mall is north."
"Inside a stall (Women's Restroom)","You are inside a stall of the women's restroom. The toilet paper is all gone,   and the walls are covered with scribbles. The way out is to the west."
"East of Center Court (In Speaksville Mall)","You are east of Center Court. A wet floor sign lies on its side, and nobody     has bothered to pick it up. Center Court is west, and the restrooms are east."
"East of Center Court (By the Restrooms)","You are by the restrooms. The men's room is to the north, and the women's room  is to the south. Something died in there, man! The mall goes on east and west."
"East of Center Court (In Speaksville Mall)","You are at the eastern end of the mall. Sunlight pours in through glass doors   to the east, which lead out to a parking lot. The restrooms are back west."
"In front of Speaksville Mall (in a parking lot)","You are in a parking lot in front of Speaksville Mall. The mall doors are to    the west, and rows of parked cars stretch off to the north."
"In a parking lot (near Speaksville Mall)","You are in a parking lot near Speaksville Mall. A minivan circles for a spot    like a hungry shark. The lot goes on north, and the mall entrance is south."
"Inside a stall (Men's Restroom)","You are inside a stall of the men's restroom. Holy crap, somebody forgot to     flush! The way out is to the west."
"Inside the Men's Restroom","You are inside the men's restroom. It smells like a monkey cage in here. There  are stalls to the north and east, sinks to the west, and the mall is south."
"At the sink (Men's Restroom)","You are at the sink of the men's restroom. The soap dispenser has been empty    since the day the mall opened. The rest of the restroom is to the east."
"Inside a stall (Men's Restroom)","You are inside a stall of the men's restroom. The seat is still warm. Gross,    man! The way out is to the south."
"In a parking lot (near a sidewalk)","You are in a parking lot near a sidewalk. A crosswalk leads north across the    street toward the local park. More of the parking lot lies to the south."
"In a crosswalk (across from a parking lot)","You are walking in a crosswalk against the light. You'd better hurry, before a  car comes along and runs you over!"
"On a sidewalk (near the local park)","You are on a sidewalk near the local park. It's a shady corner where shady      people hang out. The park is to the west, and the crosswalk is east."
"In a park (near a large oak tree)","You are in the local park. A fountain with a statue gurgles near a large oak    tree. The benches are to the north, and the sidewalk is to the east."
"In a park (by the benches)","You are in the park by the benches. From here you can watch the sun sink towardsthe horizon. The fountain is south, and a large oak tree is to the east."
"In a park (by a large oak tree)","You are in the park, in the shade of a large oak tree. The fountain sparkles    nearby. The tree itself is to the north, and the benches are to the west."
"Near a large tree (in a park)","You are at the foot of a big old oak tree. Way up in its twisted branches sits atreehouse. Climb up, if you've got the balls! The rest of the park is south."
"Atop the tree (in a treehouse)","You are atop the tree, in a creaky old treehouse. You can see the whole park    from up here, man. The only way out is back down."
"Outside Speaksville Mall (in a parking lot)","You are outside in a parking lot near Speaksville Mall. It extends north near   Fred's Mart, the local quickie mart owned by your uncle."
"In a parking lot (near Speaksville Mall)","You are in a parking lot near Speaksville Mall. Shopping carts roam free here asif they owned the place. Fred's Mart is north, and more of the lot lies south."
"In a parking lot (near Fred's Mart)","You are in a parking lot by Fred's Mart, your uncle's quickie mart. The store isto the west, and the lot runs back south toward Speaksville Mall."
"Inside Fred's Mart (by a slurpie machine)","You are inside Fred's Mart, by a slurpie machine that's older than you are.     The front counter is to the south, and the parking lot is back east."
"At the front counter (in Fred's Mart)","You are at the front counter of Fred's Mart. The cash register sits by a pile   of lottery tickets and beef jerky. The slurpie machine is to the north."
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
