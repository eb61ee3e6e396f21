-- The framework's side of the comparisons: SCENE=screen (the default, screen.lua) or
-- SCENE=bunnymark (bunnymark.lua).
require(os.getenv("SCENE") == "bunnymark" and "bunnymark" or "screen")
