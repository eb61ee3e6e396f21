-- The framework's side of the screen comparisons: what a pixel-art game made with it draws each
-- frame of a title screen. A 240x160 canvas takes a full-screen picture, ten bobbing squares and a
-- line of text, and is drawn 4x into the window with nearest sampling, at most 60 frames a second.
-- It quits after SECONDS seconds (40 by default); its CPU is read from outside.
local W, H, SCALE = 240, 160, 4
local canvas, picture
local clock = 0
local seconds = tonumber(os.getenv("SECONDS") or "40")

function love.load()
  love.graphics.setDefaultFilter("nearest", "nearest")
  canvas = love.graphics.newCanvas(W, H)
  local pixels = love.image.newImageData(W, H)
  pixels:mapPixel(function(x, y) return x / W, y / H, ((x + y) % 32) / 32, 1 end)
  picture = love.graphics.newImage(pixels)
end

function love.update(dt)
  clock = clock + dt
  if clock > seconds then love.event.quit() end
end

function love.draw()
  love.graphics.setCanvas(canvas)
  love.graphics.clear(0, 0, 0, 1)
  love.graphics.draw(picture, 0, 0)
  for i = 0, 9 do
    love.graphics.rectangle("fill", 20 + i * 20, 100 + math.sin(clock * 3 + i) * 8, 8, 8)
  end
  love.graphics.print("NEW GAME", 90, 130)
  love.graphics.setCanvas()
  love.graphics.draw(canvas, 0, 0, 0, SCALE, SCALE)
end

-- Paced by sleeping to the next sixtieth of a second: Xvfb has no vertical sync to wait on.
function love.run()
  love.load()
  love.timer.step()
  local due = love.timer.getTime()
  return function()
    love.event.pump()
    for name in love.event.poll() do
      if name == "quit" then return 0 end
    end
    love.update(love.timer.step())
    love.graphics.origin()
    love.graphics.clear(0, 0, 0, 1)
    love.draw()
    love.graphics.present()
    due = due + 1 / 60
    local left = due - love.timer.getTime()
    if left > 0 then love.timer.sleep(left) else due = love.timer.getTime() end
  end
end
