"""Writes the game's five tables: characters, items, store offers, ambience loops and tasks."""
import json

import qvgen


def line(actor, text):
    return {"actor": actor, "text": text}


ACTORS = [
    # id, name, description, place, voice pitch, everyday line
    ("baker", "Mabel", "Runs the bakery and knows everyone's favourite bun.", "bakery", 1.1,
     "Flour on my whiskers again. Occupational hazard!"),
    ("coolcat", "Jazz", "Sits at the Cool Cafe in sunglasses, day and night.", "cafe", 0.85,
     "Stay cool, little one. Stay cool."),
    ("librarian", "Page", "Keeper of the library. Has read every book twice.", "library", 1.2,
     "Books are just cats made of words. Quiet ones."),
    ("fishercat", "Old Finn", "Fishes from the wharf since before anyone remembers.", "wharf", 0.7,
     "The fish are shy today. So am I."),
    ("doctor", "Dr. Whisk", "The town's doctor. Always has a treat for brave patients.", "clinic", 1.0,
     "Drink water, nap often. Doctor's orders."),
    ("teacher", "Ms. Tabby", "Teaches the kittens at the school on the lane.", "school", 1.15,
     "Who knows the answer? Anyone? Paws up!"),
    ("vuvoz", "Vuvoz", "An old cat with a mint garden and a thousand stories.", "vuvoz_house", 0.8,
     "When I was a kitten, this town was all trees."),
    ("wizard", "Merlow", "Lives in the tower in the woods. Does strange things with stars.", "wizard_tower", 0.75,
     "The stars say you will have a nap soon. They are never wrong."),
    ("postcat", "Pip", "Delivers the mail, except to the woods.", "post_office", 1.35,
     "Rain or shine, the mail gets through! Mostly."),
    ("lifeguard", "Splash", "Watches over the pool from the tall chair.", "pool", 1.05,
     "No running on the deck! Unless it's an emergency."),
    ("tibby", "Tibby", "A small cat with big paws, always ready to help.", None, 1.25, None),
]

ITEMS = [
    ("book", "Library Book", "A thick story book with a cat on the cover.", 8),
    ("bread", "Fresh Bread", "A warm loaf straight from the oven.", 5),
    ("medicine", "Medicine", "A little bottle of pills from the clinic.", 10),
    ("apple", "Apples", "Crisp red apples from the orchard.", 4),
    ("fish", "Big Fish", "The biggest fish of the day. Still wiggly.", 6),
    ("ice_cream", "Ice Cream", "Three scoops of milk ice cream. Melting fast!", 7),
    ("toy_mouse", "Toy Mouse", "A squeaky toy mouse.", 6),
    ("letter", "Letter", "A sealed letter with a star stamp.", 5),
    ("catnip", "Moon Catnip", "Catnip that glows faintly in the dark.", 12),
]

STORE = [
    {"id": "running_shoes", "name": "Running Shoes", "price": 30, "speedBonus": 30,
     "dialogue": "These shoes make my paws feel zoomy!",
     "overlay": "assets/images/cat_running_shoes.png"},
    {"id": "backpack", "name": "Backpack", "price": 40, "carryBonus": 1,
     "dialogue": "With this backpack I can carry two errands at once!",
     "overlay": "assets/images/cat_backpack.png"},
    {"id": "map", "name": "Town Map", "price": 25, "unlocks": ["minimap"],
     "dialogue": "A map of the whole town! Press {Minimap} to look at it.",
     "overlay": "assets/images/cat_map.png"},
    {"id": "hat", "name": "Fancy Hat", "price": 15,
     "dialogue": "Do I look fancy? I feel fancy.",
     "overlay": "assets/images/cat_hat.png"},
]

AMBIENCE = [
    ("suburbs", 0.6), ("warf", 0.7), ("pool", 0.6), ("city", 0.5),
    ("park", 0.7), ("beach", 0.8), ("forest", 0.7),
]


def task(tid, name, desc, kind, giver, reward=None, **kw):
    t = {"id": tid, "name": name, "description": desc, "type": kind, "giverLocationId": giver}
    for key in ("precursorId", "blockedByTasks", "timeLimit", "availableAt", "targetActorId",
                "itemId", "fromId", "toIds"):
        if key in kw:
            t[key] = kw[key]
    if reward is not None:
        t["reward"] = reward
    conv = {}
    if "start" in kw:
        conv["start"] = kw["start"]
    if "complete" in kw:
        conv["complete"] = kw["complete"]
    if conv:
        t["conversation"] = conv
    return t


TASKS = [
    task("intro", "Say Hello to Mabel", "Vuvoz wants me to meet Mabel at the bakery.", "find",
         "vuvoz_house", 5, toIds=["bakery"],
         start=[line("vuvoz", "Tibby! There you are. The whole town needs a helping paw today."),
                line("vuvoz", "Go and say hello to Mabel at the bakery, south of the pool."),
                line("tibby", "On my way!")],
         complete=[line("baker", "Vuvoz sent you? How sweet! I'm sure I'll have work for you."),
                   line("tibby", "Press {QuestLog} to see my errands. I'm ready!")]),
    task("fresh_bread", "Fresh Bread", "Bring Mabel's warm loaf to Vuvoz.", "delivery",
         "bakery", 10, precursorId="intro", itemId="bread", fromId="bakery", toIds=["vuvoz_house"],
         start=[line("baker", "Could you take this loaf to Vuvoz? It's still warm!")],
         complete=[line("vuvoz", "Warm bread! You are a treasure, Tibby.")]),
    task("school_books", "Story Time", "Bring the library book to the school before the lesson.",
         "delivery", "library", 15, precursorId="intro", timeLimit=45, itemId="book",
         fromId="library", toIds=["school"],
         start=[line("librarian", "Ms. Tabby needs this book for her class, and the lesson starts soon."),
                line("librarian", "You have 45 seconds. Run, Tibby!")],
         complete=[line("teacher", "Just in time! The kittens will love this story.")]),
    task("medicine_run", "Medicine Run", "Old Finn forgot his medicine at the clinic.", "delivery",
         "clinic", 18, precursorId="intro", timeLimit=50, availableAt=["Morning", "Afternoon"],
         itemId="medicine", fromId="clinic", toIds=["wharf"],
         start=[line("doctor", "Old Finn forgot his medicine again. He's down at the wharf."),
                line("doctor", "He must take it soon. Please hurry!")],
         complete=[line("fishercat", "Ah, my pills. Thank you, young one.")]),
    task("lost_toy", "The Lost Toy", "A kitten lost a toy mouse somewhere in the park.", "find",
         "school", 12, precursorId="school_books", itemId="toy_mouse", toIds=["park_fountain"],
         start=[line("teacher", "One of my kittens lost a toy mouse in the park."),
                line("teacher", "Could you look for it? Try near the fountain.")],
         complete=[line("tibby", "Found it! A little wet, but it still squeaks.")]),
    task("fish_for_baker", "Fish Pie", "Bring Old Finn's big fish to Mabel for her pie.", "delivery",
         "wharf", 14, precursorId="medicine_run", blockedByTasks=["fish_for_doctor"],
         availableAt=["Morning", "Afternoon"], itemId="fish", fromId="wharf", toIds=["bakery"],
         start=[line("fishercat", "I caught one big fish today. Mabel wants it for a pie."),
                line("fishercat", "Take it to the bakery, will you?")],
         complete=[line("baker", "What a fish! Pie for the whole street tonight.")]),
    task("fish_for_doctor", "Fish Supper", "Bring Old Finn's big fish to Dr. Whisk.", "delivery",
         "wharf", 14, precursorId="medicine_run", blockedByTasks=["fish_for_baker"],
         availableAt=["Evening", "Night"], itemId="fish", fromId="wharf", toIds=["clinic"],
         start=[line("fishercat", "The doctor asked for a fish supper. Here's my best one."),
                line("fishercat", "Take it to the clinic before it gets cold. Well, colder.")],
         complete=[line("doctor", "A fish supper! Just what the doctor ordered.")]),
    task("ice_cream_dash", "Ice Cream Dash", "Fetch an ice cream from the Cool Cafe for Splash.",
         "delivery", "pool", 20, precursorId="intro", timeLimit=30, availableAt=["Afternoon"],
         itemId="ice_cream", fromId="cafe", toIds=["pool"],
         start=[line("lifeguard", "It's so hot! Could you get me an ice cream from the Cool Cafe?"),
                line("lifeguard", "Be quick, it melts in 30 seconds!")],
         complete=[line("lifeguard", "Brain freeze! Totally worth it.")]),
    task("apple_harvest", "Apple Harvest", "Pick apples in the orchard for Mabel's pie.", "delivery",
         "bakery", 12, precursorId="fresh_bread", itemId="apple", fromId="orchard", toIds=["bakery"],
         start=[line("baker", "I need apples for a pie. The orchard is north, through the woods."),
                line("baker", "Take the path past the pool.")],
         complete=[line("baker", "Lovely apples! You'll get the first slice.")]),
    task("wizard_letter", "Star Mail", "Bring a letter to the wizard in the woods.", "delivery",
         "post_office", 15, precursorId="intro", itemId="letter", fromId="post_office",
         toIds=["wizard_tower"],
         start=[line("postcat", "This letter is for the wizard, but the woods scare me."),
                line("postcat", "His tower is in the far west of the woods.")],
         complete=[line("wizard", "A letter! Nobody writes to wizards anymore.")]),
    task("moonlight_catnip", "Moon Catnip", "Find the catnip that glows in the clearing at night.",
         "find", "wizard_tower", 25, precursorId="wizard_letter", availableAt=["Night"],
         itemId="catnip", toIds=["forest_clearing"],
         start=[line("wizard", "Catnip that glows under the moon grows in the clearing."),
                line("wizard", "Go and look for it tonight. Only tonight!")],
         complete=[line("tibby", "It really glows! Merlow was right.")]),
    task("catnip_for_jazz", "A Cool Gift", "Bring some moon catnip from the clearing to Jazz.",
         "delivery", "cafe", 20, precursorId="moonlight_catnip", itemId="catnip",
         fromId="forest_clearing", toIds=["cafe"],
         start=[line("coolcat", "Glowing catnip, you say? That's the coolest thing I ever heard."),
                line("coolcat", "Bring me a sprig from the clearing?")],
         complete=[line("coolcat", "Whoa. It glows. That's... very cool.")]),
    task("evening_stroll", "Evening Stroll", "Walk Vuvoz to the park or to the beach.", "escort",
         "vuvoz_house", 10, precursorId="fresh_bread", availableAt=["Evening"],
         fromId="vuvoz_house", toIds=["park_fountain", "beach"],
         start=[line("vuvoz", "My old legs want a stroll. Walk me to the park or the beach?")],
         complete={"park_fountain": {"lines": [line("vuvoz", "The fountain! Just like when I was young.")],
                                     "reward": 10},
                   "beach": {"lines": [line("vuvoz", "The sea air! That was worth the long walk."),
                                       line("vuvoz", "Here, take a little extra for your trouble.")],
                             "reward": 16}}),
    task("story_guest", "A Story Guest", "Walk Page from the library to the school.", "escort",
         "school", 15, precursorId="lost_toy", fromId="library", toIds=["school"],
         start=[line("teacher", "Page promised to read to the kittens. Could you walk her here?")],
         complete=[line("librarian", "Here I am, little ones. Once upon a time...")]),
    task("sunset_photo", "Sunset Portrait", "Take a photo of Old Finn at the wharf in the evening.",
         "photo", "cafe", 18, precursorId="intro", availableAt=["Evening"], targetActorId="fishercat",
         start=[line("coolcat", "Old Finn at the wharf at sunset. Now that would be a cool picture."),
                line("coolcat", "Press {Photo} near him in the evening.")],
         complete=[line("coolcat", "Now that is art.")]),
    task("beach_poster", "Beach Poster", "Take a photo of the beach for the pool's poster.", "photo",
         "pool", 10, precursorId="ice_cream_dash", toIds=["beach"],
         start=[line("lifeguard", "The pool needs a poster. Could you take a photo of the beach?"),
                line("lifeguard", "Press {Photo} when you are there.")],
         complete=[line("lifeguard", "Sunny and bright! People will love it.")]),
]


def dump(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def actors_table():
    out = []
    for aid, name, desc, loc, pitch, default in ACTORS:
        a = {"id": aid, "name": name, "description": desc,
             "image": "assets/images/actors/%s.png" % aid,
             "image_profile": "assets/images/actors/%s_profile.png" % aid}
        if loc:
            a["location_id"] = loc
        a["voice_pitch"] = pitch
        if default:
            a["default_line"] = default
        if loc:
            a["offset_x"] = 6
            a["offset_y"] = -10
        out.append(a)
    return out


def items_table():
    return [{"id": i, "name": n, "description": d, "value": v, "image": "assets/images/items/%s.png" % i}
            for i, n, d, v in ITEMS]


def ambience_table():
    return [{"id": a, "file": "assets/sounds/ambience/%s.ogg" % a, "gain": g} for a, g in AMBIENCE]


def generate(root):
    qvgen.write(root, "assets/data/actors.json", dump(actors_table()))
    qvgen.write(root, "assets/data/items.json", dump(items_table()))
    qvgen.write(root, "assets/data/store.json", dump(STORE))
    qvgen.write(root, "assets/data/ambience.json", dump(ambience_table()))
    qvgen.write(root, "assets/data/tasks.json", dump(TASKS))


if __name__ == "__main__":
    import sys
    generate(sys.argv[1] if len(sys.argv) > 1 else ".")
