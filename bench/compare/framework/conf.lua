-- A 960x640 window and only the modules the scenes need; the bunnymark runs without vertical sync,
-- so its frame is what drawing costs.
function love.conf(t)
  t.window.title = "framework"
  t.window.width = 960
  t.window.height = 640
  t.window.vsync = os.getenv("SCENE") == "bunnymark" and 0 or 1
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
end
