"""Words that are drawn into the pictures, in English and Chinese."""

TITLES = [
    ("The Needle and the Cloth", "针与布"),
    ("The Stepmother's Jewels", "继母的珠宝"),
    ("The Bird's Shoes", "小鸟的鞋子"),
    ("The Pumpkin Carriage", "南瓜马车"),
    ("The Magic Gate", "魔法之门"),
    ("The Baker's House", "面包师的家"),
    ("The Castle Lift", "城堡升降机"),
    ("The Dragon's Tower", "巨龙之塔"),
]

STORIES = [
    ("Velorine must mend her dress for the ball. She needs a needle and a piece of cloth, but the stepsister keeps watch upstairs.",
     "薇洛琳要为舞会缝补裙子。她需要一根针和一块布，可是姐姐正在楼上看守着。"),
    ("The stepmother wears fine jewels. Velorine must take them without being seen by her or by the yellow sister.",
     "继母戴着漂亮的珠宝。薇洛琳要拿到它们，还不能被继母和黄衣姐姐发现。"),
    ("A little bird keeps a pair of shoes. It would gladly trade them for an orange, if the third sister does not spot Velorine first.",
     "一只小鸟藏着一双鞋子，它愿意用鞋子换一个橘子，只要三姐没先发现薇洛琳。"),
    ("To reach the ball Velorine needs a carriage. A pumpkin, a mouse and a radish might just do the trick.",
     "要去舞会，薇洛琳需要一辆马车。一个南瓜、一只老鼠和一根萝卜也许就够了。"),
    ("A ghost bars the way past the magic gate. Only the spirit in the cage can drive it away, and the cage opens with a wand.",
     "幽灵挡住了魔法之门的去路。只有笼中的精灵能赶走它，而笼子要用魔杖才能打开。"),
    ("The prince's hall lies beyond the baker's house and the barracks. Hide, put on a disguise and slip past every watcher.",
     "王子的大厅在面包房和兵营的另一边。躲藏、乔装，悄悄走过每一个看守。"),
    ("Velorine lost her shoe in the castle. A soldier waits with his horse: reach the shoe before he rides away.",
     "薇洛琳把鞋子丢在了城堡里。士兵牵着马在等：要在他骑马离开前拿到鞋子。"),
    ("A dragon and three ghosts guard the tower where the prince is locked up. Find the sword and the bomb and set him free.",
     "巨龙和三个幽灵守着关押王子的高塔。找到宝剑和炸弹，把王子救出来。"),
]

TIPS = [
    ("Get a needle and a piece of cloth. Don't let the stepsister catch you!", "拿到针和一块布，别让姐姐抓到你！"),
    ("Take the stepmother's jewelry without being seen.", "不被发现，拿走继母的珠宝。"),
    ("Bring the bird an orange and take the shoes it drops.", "给小鸟送去橘子，拿到它丢下的鞋子。"),
    ("Turn a pumpkin into a carriage and ride away.", "把南瓜变成马车，坐上它离开。"),
    ("Free the spirit to drive off the ghost, then go right. Never touch the ghost!", "放出精灵赶走幽灵，再一直向右走。千万别碰幽灵！"),
    ("Reach the hall unseen. A cake dropped from the balcony, through the kitchen's purple door, lures the stepfamily away.", "不被发现，走到王子的大厅。穿过厨房的紫色门走上阳台，丢下蛋糕，引开继母一家。"),
    ("Reach the shoe before the soldier rides away.", "在士兵骑马离开前拿到鞋子。"),
    ("Free the prince from the dragon's tower. Turning gears can slide the plank across the fire pit.", "把王子从巨龙之塔里救出来。转动的齿轮能把火坑上的木板推过去。"),
]

GUIDES = [
    [
        ("Take the fishing rod.", "拿起钓鱼竿。"),
        ("Find the bronze key and open the box: a fish is inside.", "找到铜钥匙，打开箱子，拿到鱼。"),
        ("Open the cabinet with the gold key to get the needle.", "用金钥匙打开柜子，拿到针。"),
        ("Feed the fish to the cat. Its miaow makes the stepsister shout at it.", "把鱼喂给猫，猫一叫，姐姐就去骂它。"),
        ("Climb up while the cat eats; fish while she shouts. Missed? The cat kept fish: tap it.", "趁猫吃鱼时爬上去，她骂猫时钓起布。错过了？猫还有鱼，再点它。"),
        ("Never wake the cat without the fish or walk into the stepsister.", "没有鱼时别弄醒猫，也别撞上姐姐。"),
    ],
    [
        ("Go indoors and take the bronze key while the yellow sister walks away.", "进屋，趁黄衣姐姐走开时拿到铜钥匙。"),
        ("Before she turns back, slip outside or hide in the chest.", "她转身之前，溜到屋外或躲进箱子。"),
        ("Outside, tap an apple in the tree: the cat runs to it and leaves the path.", "在屋外点一下树上的苹果：猫跑过去，让开小路。"),
        ("Open the mouse's cage with the key: the stepmother trips and goes in to bathe.", "用钥匙打开老鼠笼：继母被绊倒，进屋洗澡。"),
        ("Hide in the grass until she showers behind the screen.", "躲进草丛，等她在屏风后洗澡。"),
        ("Then go in and take her jewelry. Never let anyone see you!", "然后进屋拿走珠宝。千万别被人看见！"),
    ],
    [
        ("Tap the chick: the sister soon runs after it.", "点一下小鸡，三姐过一会儿就会去追它。"),
        ("Quickly take the gold key, open the wooden door and go in.", "赶快捡起金钥匙，打开木门进去。"),
        ("Tap a pole: its crate rises, then sinks slowly. Hang the bucket on a pole to keep its crate up; tap again to take the bucket back.", "点杆子，木箱升起后慢慢落下；把水桶挂上杆子，木箱就停在上面；再点一下取回水桶。"),
        ("A crate level with a floor bridges its gap: cross to the orange. Never stand under one!", "和地板齐平的木箱能当桥，走过去拿橘子。别站在木箱下面！"),
        ("Go back out and give the orange to the bird.", "回到屋外，把橘子给小鸟。"),
        ("Take the shoes that the bird lets fall.", "捡起小鸟丢下的鞋子。"),
    ],
    [
        ("Take the kitchen stool; go upstairs while the stepmother walks away.", "拿起厨房里的凳子；趁继母走开时上楼。"),
        ("Take the pumpkin and the candle: the candle gone, its corner goes dark.", "拿起南瓜和蜡烛，蜡烛一拿走那里就变暗。"),
        ("Stand on the stool to reach the candle; the dark end then hides you.", "踩上凳子拿到蜡烛；之后暗处能把你藏住。"),
        ("Take the cheese behind her back; hide in the pot till she has passed twice.", "趁她背对你拿到奶酪；躲进锅里，等她走过两次。"),
        ("Light the kitchen's dark corner; give the cheese to the hole, take the mouse.", "点亮厨房的黑角落；把奶酪放到洞口，抓到老鼠。"),
        ("Out in the garden pull up the radish; make the carriage, feed the horse.", "到屋外拔起萝卜；在蘑菇圈变出马车，喂马。"),
    ],
    [
        ("Go through the first door to the room of the stone face.", "走第一扇门，进入石脸房间。"),
        ("At the table press the button of the eyes' colour, four times.", "在桌前按下和眼睛同色的按钮，共四次。"),
        ("Set the blue gem into the socket in the hall: a new door opens.", "把蓝宝石嵌进大厅的凹槽，新门打开。"),
        ("Tap the wheels to turn the three pieces to one angle: the falling press stops.", "点轮子把三块拼图转到同一角度，落下的压板就会停住。"),
        ("Take the wand and open the spirit's cage with it.", "拿到魔杖，用它打开精灵的笼子。"),
        ("The ghost is gone: walk on to the right. Never touch the ghost!", "幽灵被赶走，向右走。千万别碰幽灵！"),
    ],
    [
        ("Upstairs, hide in the cauldron when the baker comes.", "在楼上，面包师走来时躲进大锅。"),
        ("Take the cake.", "拿起蛋糕。"),
        ("In the barracks put on the armour: you become a soldier.", "在兵营穿上盔甲，变成士兵。"),
        ("As a soldier, go up through the kitchen to the palace door: the guard lets you by.", "穿着盔甲从楼上厨房走到宫殿门口，守卫会放你过去。"),
        ("Drop the cake: the stepmother and her daughters go after it.", "丢下蛋糕，继母和女儿们都去追它。"),
        ("Walk into the hall and press the switch: the princess meets the prince.", "走进大厅按下开关，公主走向王子。"),
    ],
    [
        ("Hurry: the soldier rides off after five minutes.", "要快：五分钟后士兵就会骑马离开。"),
        ("In the house collect the cheese, the plate and the wood.", "在屋里收集奶酪、盘子和木头。"),
        ("Put the wood and the cheese in the right tray: a mouse adds its weight.", "把木头和奶酪放进右边托盘，老鼠会来加重。"),
        ("Stand in the left tray, tap the lever's button: ride up to the door switch.", "站进左边托盘，点拉杆的按钮，升上去按开关开木门。"),
        ("Drop the plate from the lower floor: the stepfamily walks over to it.", "在下层丢下盘子，继母一家会走过去。"),
        ("Go down, keep out of the yellow daughter's sight and tap the shoe.", "下到底层，避开黄衣女儿，点一下鞋子。"),
    ],
    [
        ("Take the sword in the corridors.", "在走廊里拿到宝剑。"),
        ("In the gear hall take the bomb and set the gears to slide the ground over the fire.", "在齿轮大厅拿起炸弹，装好齿轮让地面滑过火焰。"),
        ("Blow the iron door open with the bomb.", "用炸弹炸开铁门。"),
        ("At the dragon, tap the sword to cut its chain: it burns the ghosts.", "在巨龙旁用宝剑砍断锁链，它会烧掉幽灵。"),
        ("Go back through the corridors, or across the maze (wait in a block, slide others ahead), and climb the vine.", "穿过走廊或迷宫回去（站在方块里，把别的方块滑到前面），爬上藤蔓。"),
        ("Tap the prison: the prince breaks free!", "点一下监牢：王子获救！"),
    ],
]
